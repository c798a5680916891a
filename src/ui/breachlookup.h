#pragma once

#include "ui/offthread.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class BreachList;

// The breach list the user chose, opened and searched off the window's thread: a list
// of tens of gigabytes is read by seeks, and each seek may wait for a slow disk. One
// lookup at a time; a password asked for while one runs waits, and only the newest of
// those is looked up when it ends, so typing never queues up lookups.
class BreachLookup : public QObject {
    Q_OBJECT

public:
    explicit BreachLookup(QObject* parent = nullptr);
    ~BreachLookup() override;

    // Opens the list at path in place of the one before; opened() or refused() says how
    // that went. Lookups asked for meanwhile wait for it.
    void open(const QString& path);
    // No list any more.
    void forget();
    // The path of the list opened, or being opened; empty for none.
    const QString& path() const { return listPath; }
    // Why the list could not be opened; empty when it could, or while it is being opened.
    const QString& failure() const { return openFailure; }

    // Looks password up; counted() or failed() gives the outcome. Nothing happens when no
    // list is chosen or it could not be opened.
    void lookUp(const QString& password);
    // Drops a lookup that waits to start.
    void cancel() { waiting.reset(); }

Q_SIGNALS:
    void opened(const QString& path);
    void refused(const QString& path, const QString& reason);
    void counted(const QString& password, std::uint64_t count);
    void failed(const QString& password, const QString& reason);

private:
    void startNext();

    QString listPath;
    QString openFailure;
    std::shared_ptr<const BreachList> list;
    bool opening = false;
    std::optional<QString> waiting; // the newest password asked for while busy
    // Last, so that they go first: a work still running is stopped and waited for.
    OffThread openWork;
    OffThread lookupWork;
};
