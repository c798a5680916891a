#pragma once

#include "base/storedoptions.h"
#include "ui/dialogs.h"

#include <QObject>

#include <functional>
#include <vector>

// The options of a window that settings.ini keeps, one line each: the option, the
// object that holds its value, that object's getter and setter of it, and the signal
// of its changes. A start restores each value from the file, the value the object
// holds being the fallback; after that each change is stored at once.
class StoredFields {
public:
    // How a window saves one change (it shows what a failure means to the user).
    using Save = std::function<void(const std::function<void(StoredOptions&)>&)>;

    StoredFields(QObject* context, Save save) : context(context), save(std::move(save)) {}

    template <class T, class Object, class Get, class Set, class Sender, class Signal>
    void add(const StoredOption<T>& option, Object* object, Get get, Set set, Sender* sender,
             Signal changed) {
        const auto value = [object, get] { return T((object->*get)()); };
        Field field;
        field.key = option.key;
        field.restore = [object, set, option, value](const StoredOptions& stored) {
            (object->*set)(stored.read(option, value()));
        };
        field.store = [this, option, value] {
            runGuarded([&] { save([&](StoredOptions& o) { o.write(option, value()); }); });
        };
        field.storeChanges = [this, sender, changed, store = field.store] {
            QObject::connect(sender, changed, context, store);
        };
        fields.push_back(std::move(field));
    }
    // The same where the object itself says when its value changes.
    template <class T, class Object, class Get, class Set, class Signal>
    void add(const StoredOption<T>& option, Object* object, Get get, Set set, Signal changed) {
        add(option, object, get, set, object, changed);
    }

    // Gives each object its stored value.
    void restore(const StoredOptions& stored) const {
        for (const Field& field : fields)
            field.restore(stored);
    }
    // Stores the value of option now.
    template <class T> void store(const StoredOption<T>& option) const {
        for (const Field& field : fields)
            if (field.key == option.key) field.store();
    }
    // From now on each change is stored.
    void storeChanges() const {
        for (const Field& field : fields)
            field.storeChanges();
    }

private:
    struct Field {
        const char* key;
        std::function<void(const StoredOptions&)> restore;
        std::function<void()> store;
        std::function<void()> storeChanges;
    };

    QObject* context;
    Save save;
    std::vector<Field> fields;
};
