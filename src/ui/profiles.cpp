#include "ui/profiles.h"

#include "base/profiles.h"
#include "engine/rules.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// A profile's name as a menu item shows it: "&" is no access key there.
QString menuText(QString name) {
    return name.replace(u'&', QStringLiteral("&&"));
}

QAction* addItem(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

// Asks for a profile's name; empty when the user cancels.
// The dialog that asks for a profile's name. OK without a name would save nothing: it is
// disabled until the field holds more than blanks. The toolkit's dialog enables OK when
// it shows and at each change of the text, so this follows it.
class NameDialog : public QInputDialog {
public:
    using QInputDialog::QInputDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QInputDialog::showEvent(event);
        if (!followed) {
            followed = true;
            connect(this, &QInputDialog::textValueChanged, this, &NameDialog::allowOk);
        }
        allowOk(textValue());
    }

private:
    void allowOk(const QString& text) {
        if (auto* box = findChild<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setEnabled(!text.trimmed().isEmpty());
    }

    bool followed = false;
};

QString askName(QWidget* parent, const QString& title, const QString& name) {
    NameDialog ask(parent);
    ask.setObjectName(QStringLiteral("nameDialog"));
    ask.setWindowTitle(title);
    ask.setLabelText(ProfilesMenu::tr("Profile &name:"));
    ask.setTextValue(name); // makes the field
    // The dialog is as wide as its field needs: wide enough for its title in the title bar,
    // with the frame's icon and buttons, in every language.
    if (auto* field = ask.findChild<QLineEdit*>()) {
        const QFontMetrics metrics(QApplication::font());
        field->setMinimumWidth(std::max(260, metrics.horizontalAdvance(title) * 5 / 4 + 120));
    }
    if (ask.exec() != QDialog::Accepted) return {};
    return ask.textValue();
}
} // namespace

ProfilesMenu::ProfilesMenu(QMenuBar* bar, QWidget* window, std::function<PasswordOptions()> options)
    : QObject(window), window(window), options(std::move(options)),
      profilesMenu(bar->addMenu(tr("Pr&ofiles"))), choices(new QActionGroup(this)) {
    profilesMenu->setObjectName(QStringLiteral("profilesMenu"));
    profilesMenu->setFont(QApplication::font("QMenu"));
    profilesMenu->setToolTipsVisible(true);
    // Built afresh each time it opens, never while one of its items is at work.
    connect(profilesMenu, &QMenu::aboutToShow, this, &ProfilesMenu::rebuild);
    rebuild();
}

ProfilesMenu::~ProfilesMenu() = default;

void ProfilesMenu::open(const QString& fileName, const QString& name) {
    store = std::make_unique<ProfileStore>(fileName);
    rebuild();
    if (name.isEmpty() || !store->find(name)) return;
    try {
        choose(name);
    } catch (const std::exception&) {
        // Rules that cannot be read any longer: no profile, as the menu shows.
    }
}

void ProfilesMenu::choose(const QString& name) {
    std::shared_ptr<const PasswordRules> chosenRules;
    QString chosenName;
    if (!name.isEmpty() && store) {
        const std::optional<Profile> profile = store->find(name);
        if (!profile)
            throw std::runtime_error(tr("There is no profile named \"%1\".").arg(name).toStdString());
        chosenRules = std::make_shared<const PasswordRules>(parseRules(profile->rules));
        chosenName = profile->name;
    }
    chosen = chosenName;
    rules = std::move(chosenRules);
    markChosen();
    Q_EMIT chosenChanged();
}

void ProfilesMenu::markChosen() {
    for (QAction* a : choices->actions())
        a->setChecked(a->data().toString() == chosen);
}

void ProfilesMenu::rebuild() {
    profilesMenu->clear();
    for (QAction* a : choices->actions())
        choices->removeAction(a);
    QAction* none = addItem(profilesMenu, "noProfile", tr("&No profile"));
    none->setCheckable(true);
    none->setData(QString());
    none->setChecked(chosen.isEmpty());
    choices->addAction(none);
    connect(none, &QAction::triggered, this, [this] { runGuarded([this] { choose({}); }); });
    if (store && !store->problem().isEmpty()) {
        QAction* problem = addItem(profilesMenu, "profilesProblem", tr("profiles.ini cannot be read"));
        problem->setToolTip(store->problem());
        problem->setEnabled(false);
    }
    if (store) {
        for (const Profile& p : store->profiles()) {
            QAction* item = addItem(profilesMenu, "profileItem", menuText(p.name));
            item->setCheckable(true);
            item->setData(p.name);
            item->setChecked(p.name == chosen);
            item->setToolTip(p.rules);
            choices->addAction(item);
            connect(item, &QAction::triggered, this,
                    [this, name = p.name] { runGuarded([&] { choose(name); }); });
        }
    }
    profilesMenu->addSeparator();
    connect(addItem(profilesMenu, "saveProfile", tr("Save &Current Options as Profile...")),
            &QAction::triggered, this, [this] { runGuarded([this] { saveCurrentOptions(); }); });
    connect(addItem(profilesMenu, "addSiteRules", tr("&Add from Site Rules...")), &QAction::triggered, this,
            [this] { runGuarded([this] { addFromSiteRules(); }); });
    QAction* manage = addItem(profilesMenu, "manageProfiles", tr("&Manage Profiles..."));
    manage->setEnabled(store && !store->profiles().empty());
    connect(manage, &QAction::triggered, this, [this] { runGuarded([this] { manageProfiles(); }); });
    const bool usable = store && store->problem().isEmpty();
    for (QAction* a : profilesMenu->actions())
        if (a->objectName() == "saveProfile"_L1 || a->objectName() == "addSiteRules"_L1)
            a->setEnabled(usable);
}

void ProfilesMenu::saveCurrentOptions() {
    const PasswordOptions o = options();
    if (o.mode != PasswordMode::Random)
        throw OptionsRefused(
            tr("Only the options of the Random page can be saved as a profile.").toStdString());
    // A profile in use is saved as its rules stand.
    const QString text = formatRules(o.rules ? *o.rules : rulesFromOptions(o));
    const QString name = askName(window, tr("Save Current Options as Profile"), {});
    if (name.isEmpty()) return;
    store->put({name, text});
    choose(ProfileStore::checkedName(name));
}

void ProfilesMenu::addFromSiteRules() {
    SiteRulesDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted) return;
    store->put({dialog.name(), dialog.rulesText()});
    choose(ProfileStore::checkedName(dialog.name()));
}

void ProfilesMenu::manageProfiles() {
    ManageProfilesDialog dialog(*store, window);
    connect(&dialog, &ManageProfilesDialog::profileChanged, this,
            [this](const QString& from, const QString& to) {
                if (from != chosen) return;
                if (to.isEmpty()) return choose({});
                chosen = to; // the same rules under another name
                Q_EMIT chosenChanged();
            });
    dialog.exec();
    rebuild();
}

SiteRulesDialog::SiteRulesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("siteRulesDialog"));
    setWindowTitle(tr("Add from Site Rules"));
    auto* grid = new QGridLayout(this);
    auto* nameLabel = make<QLabel>(this, "nameLabel", tr("&Name:"));
    nameEdit = make<QLineEdit>(this, "nameEdit");
    labelFor(nameLabel, nameEdit);
    auto* rulesLabel = make<QLabel>(this, "rulesLabel", tr("&Rules:"));
    rulesEdit = make<QPlainTextEdit>(this, "rulesEdit");
    rulesEdit->setTabChangesFocus(true);
    rulesEdit->setPlaceholderText(tr("minlength: 8; maxlength: 16; required: lower; required: upper; "
                                     "required: digit; max-consecutive: 2"));
    rulesEdit->setFixedHeight(rulesEdit->fontMetrics().lineSpacing() * 4 + 10);
    labelFor(rulesLabel, rulesEdit);
    figureLabel = make<QLabel>(this, "figureLabel");
    figureLabel->setWordWrap(true);
    figureLabel->setTextFormat(Qt::PlainText);
    figureLabel->setMinimumHeight(figureLabel->fontMetrics().lineSpacing() * 2);
    figureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* sampleLabel = make<QLabel>(this, "sampleLabel", tr("&Sample:"));
    sampleEdit = make<QLineEdit>(this, "sampleEdit");
    sampleEdit->setReadOnly(true);
    labelFor(sampleLabel, sampleEdit);
    auto* buttons = make<QDialogButtonBox>(this, "buttons");
    saveButton = buttons->addButton(tr("Sa&ve"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    QPushButton* cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameEdit, 0, 1);
    grid->addWidget(rulesLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(rulesEdit, 1, 1);
    grid->addWidget(figureLabel, 2, 1);
    grid->addWidget(sampleLabel, 3, 0);
    grid->addWidget(sampleEdit, 3, 1);
    grid->addWidget(buttons, 4, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(rulesEdit, &QPlainTextEdit::textChanged, this, &SiteRulesDialog::rulesChanged);
    connect(nameEdit, &QLineEdit::textChanged, this,
            [this] { saveButton->setEnabled(rulesValid && !nameEdit->text().trimmed().isEmpty()); });
    setFixedWidth(460);
    rulesChanged();
}

QString SiteRulesDialog::name() const {
    return nameEdit->text();
}

QString SiteRulesDialog::rulesText() const {
    return rulesEdit->toPlainText().simplified();
}

void SiteRulesDialog::rulesChanged() {
    QString figure;
    QString sample;
    try {
        QStringList skipped;
        PasswordOptions o = defaultPasswordOptions();
        o.rules = std::make_shared<const PasswordRules>(parseRules(rulesText(), &skipped));
        o.length = defaultLength(*o.rules, o.length);
        PasswordBuilder builder(o);
        SystemRandom random;
        sample = builder.next(random);
        figure =
            tr("%1 characters: %2 bits").arg(o.length).arg(QLocale().toString(builder.entropy(), 'f', 2));
        if (!skipped.isEmpty()) figure += tr(" (skipped: %1)").arg(skipped.join(QStringLiteral(", ")));
        rulesValid = true;
    } catch (const std::exception& e) {
        figure = QString::fromUtf8(e.what());
        rulesValid = false;
    }
    figureLabel->setText(figure);
    sampleEdit->setText(sample);
    saveButton->setEnabled(rulesValid && !nameEdit->text().trimmed().isEmpty());
}

ManageProfilesDialog::ManageProfilesDialog(ProfileStore& store, QWidget* parent)
    : QDialog(parent), store(store) {
    setObjectName(QStringLiteral("manageProfilesDialog"));
    setWindowTitle(tr("Manage Profiles"));
    auto* rows = new QHBoxLayout(this);
    profileList = make<QListWidget>(this, "profileList");
    profileList->setAccessibleName(tr("Profiles"));
    rows->addWidget(profileList, 1);
    auto* column = new QVBoxLayout;
    renameButton = make<QPushButton>(this, "renameButton", tr("&Rename..."));
    deleteButton = make<QPushButton>(this, "deleteButton", tr("&Delete"));
    auto* closeButton = make<QPushButton>(this, "closeButton", tr("&Close"));
    for (QPushButton* b : {renameButton, deleteButton, closeButton}) {
        b->setAutoDefault(true);
        b->setMinimumWidth(captionWidth(b, b->sizeHint().width()));
        column->addWidget(b);
    }
    column->addStretch(1);
    rows->addLayout(column);
    connect(renameButton, &QPushButton::clicked, this, [this] { runGuarded([this] { renameProfile(); }); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { runGuarded([this] { deleteProfile(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(profileList, &QListWidget::currentRowChanged, this, [this](int row) {
        renameButton->setEnabled(row >= 0);
        deleteButton->setEnabled(row >= 0);
    });
    fill();
    resize(400, 240);
}

void ManageProfilesDialog::fill() {
    const int row = profileList->currentRow();
    profileList->clear();
    for (const Profile& p : store.profiles()) {
        auto* item = new QListWidgetItem(p.name, profileList);
        item->setToolTip(p.rules);
    }
    profileList->setCurrentRow(std::min(std::max(row, 0), profileList->count() - 1));
    renameButton->setEnabled(profileList->currentRow() >= 0);
    deleteButton->setEnabled(profileList->currentRow() >= 0);
}

void ManageProfilesDialog::renameProfile() {
    const QListWidgetItem* item = profileList->currentItem();
    if (!item) return;
    const QString from = item->text();
    const QString to = askName(this, tr("Rename Profile"), from);
    if (to.isEmpty()) return;
    store.rename(from, to);
    fill();
    Q_EMIT profileChanged(from, ProfileStore::checkedName(to));
}

void ManageProfilesDialog::deleteProfile() {
    const QListWidgetItem* item = profileList->currentItem();
    if (!item) return;
    const QString name = item->text();
    store.remove(name);
    fill();
    Q_EMIT profileChanged(name, {});
}
