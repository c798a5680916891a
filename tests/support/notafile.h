#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <vector>

// Something in the place of a file that the program reads whole, made at path.
struct NotAFile {
    const char* name;
    std::function<void(const QString& path)> make;
};

// What is no file to read though it has a file's name: a named pipe, whose open would wait
// for a writer, and a link to a device that never ends. A test adds cases of its own.
inline std::vector<NotAFile> notAFiles(std::initializer_list<NotAFile> more = {}) {
    std::vector<NotAFile> cases{
        {"a named pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); }},
        {"a link to /dev/zero", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
    };
    cases.insert(cases.end(), more);
    return cases;
}
