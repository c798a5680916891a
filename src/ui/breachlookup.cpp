/*
 * Opening and counting each run as a background work whose second function takes the outcome,
 * updates the state and emits the signals. Exceptions travel back as text inside the outcome. Both
 * endings call startNext(), the one place where a lookup begins, so a waiting password moves on
 * whichever work finishes.
 */
#include "ui/breachlookup.h"

#include "engine/breachlist.h"

#include <exception>
#include <utility>

namespace {
struct Opened {
    std::shared_ptr<const BreachList> list;
    QString failure;
};

struct Counted {
    std::uint64_t count = 0;
    QString failure;
};
} // namespace

BreachLookup::BreachLookup(QObject* parent) : QObject(parent) {}

BreachLookup::~BreachLookup() = default;

void BreachLookup::open(const QString& path) {
    openWork.stop();
    // Gives up only this object's share: a lookup already running holds its own pointer, so the
    // former list lives until that ends.
    list.reset();
    listPath = path;
    openFailure.clear();
    opening = true;
    openWork.start(
        [path](std::stop_token) {
            // What cannot be opened is said where the list is used, not thrown at the window.
            try {
                return Opened{std::make_shared<const BreachList>(path), {}};
            } catch (const std::exception& e) {
                return Opened{nullptr, QString::fromStdString(e.what())};
            }
        },
        [this, path](const Opened& outcome) {
            // Cleared before the signals and startNext(), which would return at once while it is
            // set.
            opening = false;
            list = outcome.list;
            openFailure = outcome.failure;
            if (list)
                Q_EMIT opened(path);
            else
                Q_EMIT refused(path, openFailure);
            startNext();
        });
}

void BreachLookup::forget() {
    openWork.stop();
    lookupWork.stop();
    opening = false;
    list.reset();
    listPath.clear();
    openFailure.clear();
    waiting.reset();
}

void BreachLookup::lookUp(const QString& password) {
    if (listPath.isEmpty()) return;
    // Replaces what waited before: if "ab" and then "abc" arrive during a lookup, only "abc"
    // follows.
    waiting = password;
    startNext();
}

void BreachLookup::startNext() {
    if (opening || lookupWork.busy() || !waiting) return;
    // Emptied before any signal goes out, so a password a slot asks for in reply is not lost.
    const QString password = *std::exchange(waiting, std::nullopt);
    // With opening over, a missing list means the open failed, and its reason answers the
    // password.
    if (!list) {
        Q_EMIT failed(password, openFailure);
        return;
    }
    lookupWork.start(
        [list = list, password](std::stop_token) {
            try {
                return Counted{list->count(password), {}};
            } catch (const std::exception& e) {
                return Counted{0, QString::fromStdString(e.what())};
            }
        },
        [this, password](const Counted& outcome) {
            if (outcome.failure.isEmpty())
                Q_EMIT counted(password, outcome.count);
            else
                Q_EMIT failed(password, outcome.failure);
            startNext();
        });
}
