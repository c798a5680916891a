#pragma once

#include <QString>
#include <QStringList>

// Reading what the update service answers.

// The lines of an answer, split at CR LF, a lone CR and a lone LF; a final line break
// adds no line.
QStringList answerLines(const QString& answer);

// The value of a line "<tag>value</tag>" (tag in lower case; nothing else on the
// line); otherwise the empty text.
QString ExtractTag(const QString& Line, const QString& Tag);

// What the check knows when an answer comes.
struct CheckDay {
    QString appVersion;
    int ShowUpdateSetting = 1;
    QString lastDate; // the date of the last processed answer
    int dayCount = 0; // the answers processed on lastDate
    QString today;
};

// The longest version text that an answer may name.
inline constexpr qsizetype MaxVersionLength = 32;

// An answer, read. Only a valid answer is processed: stored, and perhaps announced.
struct AnswerReading {
    bool errorAnswer = false; // it begins with "ERROR", and is invalid whatever follows
    bool valid = false;       // not an error answer, line 4 is the result 0 or 1, and
                              // line 1's version is at most MaxVersionLength long
    // The rest only for a valid answer.
    int dayCount = 0;      // the answers processed today, this one included
    QString ServerVersion; // line 1's version
    QString DownloadURL;   // line 2's download address
    bool UpdateAvailable = false;
};

// Reads an answer: an update is announced when the version differs from the running
// one and reads as a number once its full stops are gone, notices are on (1), and
// fewer than five answers were processed today, this one included (versions are not
// ordered).
AnswerReading readAnswer(const QString& answer, const CheckDay& day);
