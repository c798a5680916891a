/*
 * A role is stored on the widget as a dynamic property, and a factory registered with Qt on first
 * use turns that property into a RoleAccessible when a description is asked for. RoleAccessible
 * knows no widget class: it asks the meta-object for properties and methods by name, so a control
 * takes part simply by declaring them. The text helpers below supply spoken names without
 * access-key markers.
 */
#include "ui/accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char RoleProperty[] = "screenReaderRole";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        // Read by name, so a widget class without a text property gives an invalid QVariant and
        // falls through to Qt's own answer.
        const QVariant text = widget()->property("text"); // a label's or a button's
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && text.isValid())
            return withoutAccessKey(text.toString());
        return QAccessibleWidget::text(t); // a window's name is its title
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant checked = widget()->property("checked");
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        s.hasPopup = has("showMenu()");
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            if (has("click()") || has("clicked()")) names << pressAction();
            if (has("showMenu()")) names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Names are worked out afresh here, so a press or menu request that arrives after the
        // widget was disabled is dropped.
        if (!actionNames().contains(action)) return;
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), has("click()") ? "click" : "clicked");
        else if (action == showMenuAction())
            QMetaObject::invokeMethod(widget(), "showMenu");
        else
            QAccessibleWidget::doAction(action);
    }

private:
    bool has(const char* method) const { return widget()->metaObject()->indexOfMethod(method) >= 0; }
};

// Returning null for a widget without the property leaves it to Qt's other factories.
QAccessibleInterface* describedByRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(RoleProperty) : QVariant();
    return role.isValid() ? new RoleAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
}
} // namespace

QString withoutAccessKey(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "A&&B" gives "A&B": the first & is skipped and the second copied unexamined. A & at the
        // very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i; // the marked character, or the second &
        shown += text[i];
    }
    return shown;
}

void labelFor(QLabel* label, QWidget* field) {
    label->setBuddy(field);
    QString name = withoutAccessKey(label->text());
    if (name.endsWith(u':')) name.chop(1);
    field->setAccessibleName(name);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(describedByRole);
        return true;
    }();
    Q_UNUSED(installed);
    // Must come before the query below, which may run the factory, and that reads this property.
    widget->setProperty(RoleProperty, int(role));
    // A description made before (an event that named the widget asks for one) goes.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    // Qt caches descriptions, so one of another kind would keep hiding the role; once deleted, the
    // next query reaches the factory.
    if (made && !dynamic_cast<RoleAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
