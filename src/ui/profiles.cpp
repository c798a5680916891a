/*
 * Builds a menu of named password rules kept in a profiles file, with one dialog that adds a
 * profile from a site's rules and one that renames and deletes profiles. open() gives the menu its
 * store; until then it lists no profiles. Saving, renaming and deleting change the store first;
 * the chosen name and rules follow, and chosenChanged() tells of it. In the site dialog a change
 * of the text starts a count on another thread, or queues one behind the count at work, and Save
 * stays off until the text as it stands has been counted without error.
 */
#include "ui/profiles.h"

#include "base/profiles.h"
#include "engine/request.h"
#include "engine/sites.h"
#include "platform/wipe.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QCompleter>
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
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// A profile's name as a menu item shows it: "&" is no access key there.
QString menuText(QString name) {
    // "R&D" becomes "R&&D", which the menu draws as "R&D". The item's data keeps the plain name,
    // since that is what is compared with the chosen one.
    return name.replace(u'&', QStringLiteral("&&"));
}

QAction* addItem(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

// Asks a question whose answer is go (the button that goes on) or Cancel, which is the
// default; true for go.
bool askToGoOn(QWidget* parent, const QString& title, const QString& question, const QString& go) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("askBox"));
    // The question can hold a profile's name and rules: as plain text, markup in them is shown and
    // not interpreted.
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(go, QMessageBox::AcceptRole);
    yes->setObjectName(QStringLiteral("goOnButton"));
    QPushButton* no = box.addButton(ProfilesMenu::tr("Cancel"), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("cancelButton"));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // With buttons of its own, the box returns a value from exec() that has no defined meaning, so
    // the button clicked is asked for instead.
    return box.clickedButton() == yes;
}

// Asks for a profile's name; empty when the user cancels.
QString askName(QWidget* parent, const QString& title, const QString& name) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, ProfilesMenu::tr("Profile &name:"),
                                               QLineEdit::Normal, name, &ok);
    // An empty name that the user confirms comes back empty too, so callers treat it as a cancel.
    return ok ? text : QString();
}
} // namespace

ProfilesMenu::ProfilesMenu(QMenuBar* bar, QWidget* window, std::function<PasswordOptions()> options)
    : QObject(window), window(window), options(std::move(options)),
      profilesMenu(bar->addMenu(tr("Pr&ofiles"))), choices(new QActionGroup(this)) {
    profilesMenu->setObjectName(QStringLiteral("profilesMenu"));
    profilesMenu->setFont(QApplication::font("QMenu"));
    // A QMenu shows no tooltips unless told to, and the items carry the profiles' rules and the
    // file's problems in theirs.
    profilesMenu->setToolTipsVisible(true);
    // Built afresh each time it opens, never while one of its items is at work.
    connect(profilesMenu, &QMenu::aboutToShow, this, &ProfilesMenu::rebuild);
    // There is no store yet: this first menu has "No profile" and the three commands, all three
    // disabled.
    rebuild();
}

ProfilesMenu::~ProfilesMenu() = default;

// Replaces the store and lists its profiles, then chooses name if the store has it. A name that is
// empty or not found leaves the choice as it was, without an error.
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

// Makes the named profile the chosen one; an empty name, or no store, means none. Finding the
// profile and parsing its rules can throw, so both are done into local variables first: after a
// throw the earlier name and rules are still in force together, and chosenChanged() is not
// emitted.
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
    // "No profile" has an empty string as its data, so it is the one checked when chosen is empty.
    for (QAction* a : choices->actions())
        a->setChecked(a->data().toString() == chosen);
}

void ProfilesMenu::rebuild() {
    // Another program (quillon-cli, another window) may have changed the file: the menu
    // shows the file's profiles.
    if (store) store->refresh();
    // clear() deletes the actions that belong to the menu, and their connections go with them. No
    // pointer to an item may be kept past a rebuild; the code finds items again by object name or
    // data.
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
    if (store && !store->duplicatesNotice().isEmpty()) {
        QAction* unused =
            addItem(profilesMenu, "profilesUnused", tr("Some sections of profiles.ini are not used"));
        unused->setToolTip(store->duplicatesNotice());
        unused->setEnabled(false);
    }
    if (store) {
        for (const Profile& p : store->profiles()) {
            QAction* item = addItem(profilesMenu, "profileItem", menuText(p.name));
            item->setCheckable(true);
            item->setData(p.name);
            item->setChecked(p.name == chosen);
            item->setToolTip(p.rules);
            choices->addAction(item);
            // The name is copied into the handler, because p refers to an entry of the store's
            // list and the handler runs long after this loop.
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
    // Managing needs at least one profile, while saving and adding below need a store whose file
    // has no problem.
    manage->setEnabled(store && !store->profiles().empty());
    connect(manage, &QAction::triggered, this, [this] { runGuarded([this] { manageProfiles(); }); });
    const bool usable = store && store->problem().isEmpty();
    for (QAction* a : profilesMenu->actions())
        if (a->objectName() == "saveProfile"_L1 || a->objectName() == "addSiteRules"_L1)
            a->setEnabled(usable);
}

// Saves the Random page's options as a profile and chooses it. The rules text is made before the
// name is asked for, so options that cannot be put into rules are refused without a needless
// question. A cancelled name or a declined replacement ends it with nothing stored.
void ProfilesMenu::saveCurrentOptions() {
    const PasswordOptions o = options();
    if (o.mode != PasswordMode::Random)
        throw OptionsRefused(
            tr("Only the options of the Random page can be saved as a profile.").toStdString());
    // A profile in use is saved as its rules stand.
    const QString text = formatRules(o.rules ? *o.rules : rulesFromOptions(o));
    const QString name = askName(window, tr("Save Current Options as Profile"), {});
    if (name.isEmpty() || !mayReplace(name)) return;
    store->put({name, text});
    choose(ProfileStore::checkedName(name));
}

void ProfilesMenu::addFromSiteRules() {
    SiteRulesDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted || !mayReplace(dialog.name())) return;
    // The dialog has closed but still holds its fields, so the name and text are read from it
    // here. Accepting needs an enabled Save, so this text has been counted without error.
    store->put({dialog.name(), dialog.rulesText()});
    choose(ProfileStore::checkedName(dialog.name()));
}

// True when name is free or the user agrees to replace what holds it. The store is refreshed
// first, so that the question is about the file as it stands now, even if another program changed
// it while the name was being typed. With "Mail" stored, "Mail" gets the plain question; "mail"
// also finds it, and gets the one that names both spellings.
bool ProfilesMenu::mayReplace(const QString& name) {
    const QString checked = ProfileStore::checkedName(name);
    store->refresh();
    const std::optional<Profile> old = store->find(checked);
    if (!old) return true;
    const QString question =
        old->name == checked
            ? tr("A profile named \"%1\" exists already. Replace it?").arg(old->name)
            : tr("A profile named \"%1\" exists already, and names match without regard to letter case. "
                 "Replace it with \"%2\"?")
                  .arg(old->name, checked);
    return askToGoOn(window, tr("Replace Profile"),
                     question + u"\n\n"_s + tr("Its rules: %1").arg(old->rules), tr("&Replace"));
}

void ProfilesMenu::manageProfiles() {
    ManageProfilesDialog dialog(*store, window);
    connect(&dialog, &ManageProfilesDialog::profileChanged, this,
            [this](const QString& from, const QString& to) {
                // Changes to profiles other than the chosen one need nothing here. An empty new
                // name means that the profile was deleted: choose() then drops its rules too. A
                // rename keeps the rules object and changes only the name.
                if (from != chosen) return;
                if (to.isEmpty()) return choose({});
                chosen = to; // the same rules under another name
                Q_EMIT chosenChanged();
            });
    dialog.exec();
    rebuild();
}

namespace {
// The rules field: takes at most MaxRulesText characters, a paste cut to what fits, and
// calls cut when it leaves some out.
class RulesField : public QPlainTextEdit {
public:
    // cut is called only for pasted or dropped text; typing past the end is handled by
    // SiteRulesDialog::rulesChanged().
    RulesField(QWidget* parent, std::function<void()> cut) : QPlainTextEdit(parent), cut(std::move(cut)) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText()) return;
        const QTextCursor cursor = textCursor();
        // characterCount() includes the end of the last paragraph, hence the 1. The selection will
        // be replaced, so it does not count: of 100 characters with 30 selected, 70 are kept.
        const qsizetype kept =
            document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
        const qsizetype room = std::max<qsizetype>(0, MaxRulesText - kept);
        QString text = source->text();
        if (text.size() > room) {
            text.truncate(room);
            // A cut between the two halves of a surrogate pair would leave a lone first half, so
            // that goes as well: with room for 5 and a pair at units 5 and 6, 4 units go in.
            if (text.size() > 0 && text.back().isHighSurrogate()) text.chop(1);
            insertPlainText(text);
            // This order matters: the insertion emits textChanged, and rulesChanged() clears the
            // limit note. Called before it, cut() would have its note wiped at once.
            cut();
            return;
        }
        insertPlainText(text);
    }

private:
    std::function<void()> cut;
};

// Counts and samples the rules text: on the counter's thread.
SiteRulesDialog::Outcome countRules(const QString& text, const std::stop_token& stop) {
    // Exceptions become fields of the outcome, so the dialog gets one result to show. ok is set
    // last: if a step throws, it stays false even when a length or a sample has been filled in
    // already.
    SiteRulesDialog::Outcome o;
    o.text = text;
    try {
        GenerationRequest request;
        request.rules = std::make_shared<const PasswordRules>(parseRules(text, &o.skipped, &o.dropped));
        // The request carries nothing but the rules, so this is the length that they lead to; the
        // count and the sample below both use it.
        o.length = request.resolve().length;
        const RuledDraw draw(*request.rules, o.length, stop);
        SystemRandom random;
        UniformDraws<> draws(draw.characters().size());
        std::string sample(std::size_t(o.length), '\0');
        draw.write(random, draws, sample.data());
        o.sample = QString::fromLatin1(sample);
        // The working copy is wiped once the QString has been made from it; the characters that
        // the dialog shows live on in o.sample.
        wipeCapacity(sample);
        o.bits = draw.entropy();
        // Below, the handlers for particular types come before the one for std::exception, which
        // would otherwise take every type derived from it and lose the difference between a stop,
        // a refusal and another error.
        o.ok = true;
    } catch (const CountStopped&) {
        o.stopped = true;
    } catch (const OptionsRefused& e) {
        o.error = refusalMessage(e); // translate() may be called from any thread
    } catch (const std::exception& e) {
        o.error = QString::fromUtf8(e.what());
    }
    return o;
}

// The typing has paused once no change came for this long.
constexpr int TypingPause = 700;
// The window says that it counts once a count takes this long.
constexpr int WorkingDelay = 150;
// The width of the figure's label before the window shows, in pixels.
constexpr int FigureWidth = 380;
} // namespace

SiteRulesDialog::SiteRulesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("siteRulesDialog"));
    setWindowTitle(tr("Add from Site Rules"));
    auto* grid = new QGridLayout(this);
    auto* siteLabel = make<QLabel>(this, "siteLabel", tr("Si&te:"));
    siteEdit = make<QLineEdit>(this, "siteEdit");
    siteEdit->setPlaceholderText(tr("example.com"));
    QStringList domains;
    for (const SiteRules& site : knownSites())
        domains.append(site.domain);
    auto* completer = new QCompleter(domains, siteEdit);
    completer->setObjectName(QStringLiteral("siteCompleter"));
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Matching anywhere in the domain lets "ample" find "example.com".
    completer->setFilterMode(Qt::MatchContains);
    siteEdit->setCompleter(completer);
    labelFor(siteLabel, siteEdit);
    auto* nameLabel = make<QLabel>(this, "nameLabel", tr("&Name:"));
    nameEdit = make<QLineEdit>(this, "nameEdit");
    labelFor(nameLabel, nameEdit);
    auto* rulesLabel = make<QLabel>(this, "rulesLabel", tr("&Rules:"));
    // Runs after the pasted text is in the field; the note is shown with the next showFigure().
    rulesEdit = new RulesField(this, [this] {
        limitNote = tr("Rules have at most %1 characters: the rest was left out.")
                        .arg(QLocale().toString(MaxRulesText));
    });
    rulesEdit->setObjectName(QStringLiteral("rulesEdit"));
    rulesEdit->setTabChangesFocus(true);
    rulesEdit->setPlaceholderText(tr("minlength: 8; maxlength: 16; required: lower; required: upper; "
                                     "required: digit; max-consecutive: 2"));
    rulesEdit->setFixedHeight(rulesEdit->fontMetrics().lineSpacing() * 4 + 10);
    labelFor(rulesLabel, rulesEdit);
    figureLabel = make<QLabel>(this, "figureLabel");
    figureLabel->setWordWrap(true);
    figureLabel->setTextFormat(Qt::PlainText);
    figureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* sampleLabel = make<QLabel>(this, "sampleLabel", tr("&Sample:"));
    sampleEdit = make<QLineEdit>(this, "sampleEdit");
    sampleEdit->setReadOnly(true);
    labelFor(sampleLabel, sampleEdit);
    auto* buttons = make<QDialogButtonBox>(this, "buttons");
    saveButton = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    grid->addWidget(siteLabel, 0, 0);
    grid->addWidget(siteEdit, 0, 1);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(nameEdit, 1, 1);
    grid->addWidget(rulesLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(rulesEdit, 2, 1);
    grid->addWidget(figureLabel, 3, 1);
    grid->addWidget(sampleLabel, 4, 0);
    grid->addWidget(sampleEdit, 4, 1);
    grid->addWidget(buttons, 5, 0, 1, 2);
    pauseTimer = new QTimer(this);
    pauseTimer->setObjectName(QStringLiteral("pauseTimer"));
    pauseTimer->setSingleShot(true);
    pauseTimer->setInterval(TypingPause);
    workingTimer = new QTimer(this);
    workingTimer->setSingleShot(true);
    workingTimer->setInterval(WorkingDelay);
    // Both timers only redraw the figure. showFigure() looks at which of them still runs to decide
    // whether an error, or the counting message, may appear yet.
    connect(pauseTimer, &QTimer::timeout, this, &SiteRulesDialog::showFigure);
    connect(workingTimer, &QTimer::timeout, this, &SiteRulesDialog::showFigure);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(rulesEdit, &QPlainTextEdit::textChanged, this, &SiteRulesDialog::rulesChanged);
    connect(nameEdit, &QLineEdit::textChanged, this, &SiteRulesDialog::updateSave);
    // A site is chosen from the completion, or typed and left.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& domain) { chooseSite(domain); });
    // This also fires when the field is merely left, perhaps just after a completion chose the
    // same site. chooseSite() does not set rules that are there already, so a second call starts
    // no new count.
    connect(siteEdit, &QLineEdit::editingFinished, this, [this] {
        if (!siteEdit->text().trimmed().isEmpty()) chooseSite(siteEdit->text());
    });
    setFixedWidth(460);
    // Counts the empty text too, so that the dialog opens with its state and Save button set in
    // the usual way.
    rulesChanged();
}

SiteRulesDialog::~SiteRulesDialog() = default;

QString SiteRulesDialog::name() const {
    return nameEdit->text();
}

QString SiteRulesDialog::rulesText() const {
    // Line breaks and runs of spaces become single spaces. The count and the saved profile both
    // use this form, so what is saved is what was counted.
    return rulesEdit->toPlainText().simplified();
}

void SiteRulesDialog::setPauseInterval(int milliseconds) {
    pauseTimer->setInterval(milliseconds);
}

// Fills in the name and rules of a known site. An unknown one only sets a note: the name and the
// rules stay as they are.
void SiteRulesDialog::chooseSite(const QString& domain) {
    const std::optional<SiteRules> site = findSite(domain);
    if (!site) {
        siteNote = tr("No rules are known for \"%1\".").arg(siteDomain(domain).left(64));
        showFigure();
        return;
    }
    siteNote.clear();
    // A name is replaced only if it is blank or is still the one an earlier site put there. After
    // example.com, choosing another site changes the name with it; a name the user typed stays.
    if (nameEdit->text().trimmed().isEmpty() || nameEdit->text() == nameGiven) {
        nameEdit->setText(site->domain);
        nameGiven = site->domain;
    }
    // Setting the text leads to rulesChanged() and a new count, whose end redraws the figure. With
    // the same rules no count would follow, so the figure is redrawn here to drop an old site
    // note.
    if (rulesText() != site->rules.simplified())
        rulesEdit->setPlainText(site->rules);
    else
        showFigure();
}

// Follows a change of the text: trims it to the limit, turns Save off and gets the new text
// counted. At most one count is at work; changes made meanwhile are folded into a single count
// that counted() starts.
void SiteRulesDialog::rulesChanged() {
    limitNote.clear(); // a paste that is cut says so after this
    if (rulesEdit->document()->characterCount() - 1 > MaxRulesText) {
        // Typed past the end: what is past it goes.
        const QSignalBlocker quiet(rulesEdit);
        // The blocker keeps the removal from calling this method again through textChanged.
        // Characters 0 to MaxRulesText - 1 stay.
        QTextCursor cursor(rulesEdit->document());
        cursor.setPosition(MaxRulesText);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        limitNote = tr("Rules have at most %1 characters: the rest was left out.")
                        .arg(QLocale().toString(MaxRulesText));
    }
    // Turned off at once, before the count, so that Save cannot take a text on the strength of an
    // earlier one's result.
    rulesValid = false;
    // Starting a running timer restarts it, so it fires only when no change has come for the whole
    // interval.
    pauseTimer->start();
    updateSave();
    if (counter.busy()) {
        // The count at work is for a text that is gone: it stops, and the newest follows it.
        changedMeanwhile = true;
        counter.requestStop();
        return;
    }
    startCount();
}

void SiteRulesDialog::startCount() {
    changedMeanwhile = false;
    workingTimer->start();
    // The text is read here and copied into the task: the count works on its own copy and touches
    // no widget.
    counter.start([text = rulesText()](std::stop_token stop) { return countRules(text, stop); },
                  [this](const Outcome& outcome) { counted(outcome); });
}

void SiteRulesDialog::counted(const Outcome& outcome) {
    // The outcome belongs to an older text, so it is dropped, even if the count finished before
    // the stop reached it. The new count reads the field as it is now, however many changes came
    // in between.
    if (changedMeanwhile) {
        startCount();
        return;
    }
    // Stopped before the redraw, so that it does not fire after the result is in.
    workingTimer->stop();
    last = outcome;
    rulesValid = outcome.ok;
    updateSave();
    showFigure();
}

// Rebuilds the whole label and the sample from the notes, the counter and the last outcome, so it
// may be called at any time. The notes come first, in every state. The sample is empty unless the
// last count succeeded and none is at work.
void SiteRulesDialog::showFigure() {
    QStringList lines;
    if (!limitNote.isEmpty()) lines.append(limitNote);
    if (!siteNote.isEmpty()) lines.append(siteNote);
    QString sample;
    if (counter.busy()) {
        // The timer has run out while the count goes on: only then is the count worth a line.
        if (!workingTimer->isActive()) lines.append(tr("Counting the passwords these rules allow..."));
    } else if (last.ok) {
        // A length of 16 with 95.2 bits reads "16 characters: 95.20 bits", with the decimal sign
        // of the user's locale.
        QString figure =
            tr("%1 characters: %2 bits").arg(last.length).arg(QLocale().toString(last.bits, 'f', 2));
        if (!last.skipped.isEmpty())
            figure += tr(" (skipped: %1)").arg(last.skipped.join(QStringLiteral(", ")));
        lines.append(figure);
        if (!last.dropped.isEmpty())
            lines.append(tr("Left out of the sets, as not printable ASCII: %1")
                             .arg(droppedCharactersText(last.dropped)));
        // An error is shown once the pause timer has run out. If the count fails earlier, the
        // timer's own call of this method brings the error up.
        sample = last.sample;
    } else if (!last.error.isEmpty() && !pauseTimer->isActive()) {
        lines.append(last.error);
    }
    figureLabel->setText(lines.join(u'\n'));
    // The window grows to hold the text: a label that wraps is otherwise squeezed over the
    // field above it.
    const int width = figureLabel->isVisible() ? figureLabel->width() : FigureWidth;
    // At least two lines high, so that the window does not change size between a one-line and a
    // two-line text.
    figureLabel->setMinimumHeight(
        std::max(figureLabel->fontMetrics().lineSpacing() * 2, figureLabel->heightForWidth(width)));
    sampleEdit->setText(sample);
}

void SiteRulesDialog::updateSave() {
    saveButton->setEnabled(rulesValid && !nameEdit->text().trimmed().isEmpty());
}

// Works on the caller's store by reference, so the store must outlive the dialog.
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
    auto* closeButton = make<QPushButton>(this, "closeButton", tr("Close"));
    for (QPushButton* b : {renameButton, deleteButton, closeButton}) {
        b->setAutoDefault(true);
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

// Lists the store's profiles again, keeping the selected row by its number. After the last of four
// rows is deleted, row 3 becomes min(3, 2) = 2. With no profiles the result is -1, which selects
// nothing.
void ManageProfilesDialog::fill() {
    const int row = profileList->currentRow();
    profileList->clear();
    for (const Profile& p : store.profiles()) {
        auto* item = new QListWidgetItem(p.name, profileList);
        item->setToolTip(p.rules);
    }
    profileList->setCurrentRow(std::min(std::max(row, 0), profileList->count() - 1));
    // Set here as well as on currentRowChanged: in an empty list the row stays -1 and no signal
    // comes to turn the buttons off.
    renameButton->setEnabled(profileList->currentRow() >= 0);
    deleteButton->setEnabled(profileList->currentRow() >= 0);
}

void ManageProfilesDialog::renameProfile() {
    const QListWidgetItem* item = profileList->currentItem();
    if (!item) return;
    // Copied now, because fill() deletes the list's items and item with them.
    const QString from = item->text();
    const QString to = askName(this, tr("Rename Profile"), from);
    if (to.isEmpty()) return;
    // If this throws, the list is not refilled and no signal goes out, so the menu keeps its
    // choice. The signal comes last, when the store already has the new name.
    store.rename(from, to);
    fill();
    Q_EMIT profileChanged(from, ProfileStore::checkedName(to));
}

void ManageProfilesDialog::deleteProfile() {
    const QListWidgetItem* item = profileList->currentItem();
    if (!item) return;
    const QString name = item->text();
    if (!askToGoOn(this, tr("Delete Profile"), tr("Delete the profile \"%1\"?").arg(name), tr("&Delete")))
        return;
    store.remove(name);
    fill();
    // The empty second name tells the menu that the profile is gone, not renamed.
    Q_EMIT profileChanged(name, {});
}
