#pragma once

#include "base/environment.h"
#include "engine/passwordbuilder.h"
#include "ui/offthread.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QMenu;
class QMenuBar;
class BreachLookup;
class ClipboardClear;
class QFileDialog;
class GeneratorBits;
struct MainMenus;
class MainModel;
class PassphrasePage;
class ProfilesMenu;
class PictureBox;
class PlainTextField;
class SpinEdit;
class SplitButton;
class StoredFields;
class StrengthBar;
class StoredOptions;
class UpdateCheckLink;

// The main window: length and options, Generate, the password and its strength.
class TAppForm : public QMainWindow {
    Q_OBJECT

public:
    // The most units the Others text holds, typed, pasted or read from settings.ini: far
    // more than any set of characters needs, and little enough to lay out at once.
    static constexpr int MaxOthersText = 4096;

    explicit TAppForm(const Environment& environment, QWidget* parent = nullptr);
    ~TAppForm() override;

    // The options that the controls hold at this moment. On the Passphrase page the
    // chosen word list is read (once for each file chosen); throws when it cannot be.
    PasswordOptions currentOptions() const;
    // Builds one password from the current options; empty when they allow none. Notes
    // the bits of what the options give, which the strength bar's tooltip shows.
    QString SifreOlustur();
    // Estimates a password and updates the strength bar.
    void BitHesapla(const QString& sifre);

    // Passwords come from the program's secure random source unless a test puts another here.
    void setRandomSource(std::unique_ptr<RandomSource> source);
    // True while a Generate under a profile's rules is at work off the window's thread.
    bool generating() const { return ruledGenerate.busy(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildLengthRow(QWidget* client);
    QWidget* buildOptionPages(QWidget* client);
    QWidget* buildRandomPage();
    QWidget* buildActionRow(QWidget* client);
    void bindStoredOptions();
    void FormCreate();
    void connectHandlers();
    void HighDPIGradientYukle();

    void FormShow();
    void Button1Click();
    // Shows a password that Generate made, with its estimate, and copies it when asked to.
    void showGenerated(const QString& password);
    void BitBtn2Click();
    void Edit1Change();
    void Memo1Change();
    void pageChanged();
    void enableLengthControls();
    void profileChosen();
    // Shows in the length field the length that the bits wanted give, when they are asked for.
    void showLengthForBits();
    void ResettoDefaults1Click();
    // The guesser's estimate and the breach list, for a password typed or edited by hand.
    void buildBreachListItems();
    void restoreBreachList();
    void BreachListClick();
    void forgetBreachListClick();
    void breachListOpened(const QString& path);
    void breachListRefused(const QString& path, const QString& reason);
    void showGuesses(const QString& password, int estimate);
    void Help2Click();
    void Exit1Click();
    // File > Show as QR Code...
    void showQrCodeClick();
    void About1Click();

    void GenerateMultiplePasswords1Click();
    void SendFeedback1Click();

    Environment environment;
    std::unique_ptr<RandomSource> random;
    QString AppDataPath;        // the data folder, ending with "/"
    QString savingProblem;      // why options are not saved; empty while they are
    MainModel* model = nullptr; // settings.ini, the profile, the bits wanted, the clipboard time
    std::unique_ptr<StoredFields> storedFields; // which control holds which of the stored options
    QTimer* othersSave = nullptr;               // a change of the Others text waiting to be saved
    std::optional<double> generatorBits;        // of the options of the last Generate that gave a password
    // Generate is putting its password in the field: the one change that keeps its bits.
    bool puttingGenerated = false;

    // The length row.
    QFrame* Panel3 = nullptr;      // the length row's panel
    QLabel* Label2 = nullptr;      // "Length:"
    SpinEdit* SpinEdit1 = nullptr; // the length of random and memorable passwords
    QLabel* bitsLabel = nullptr;
    SpinEdit* bitsWanted = nullptr; // 0: the length field holds the length
    // The option pages.
    QFrame* Panel1 = nullptr;               // the panel of the option pages
    QTabWidget* PageControl1 = nullptr;     // the option pages: Random, Memorable, Passphrase
    QWidget* TabSheet1 = nullptr;           // the Random page
    QCheckBox* CheckBox1 = nullptr;         // Integers: digits in random passwords
    QCheckBox* CheckBox2 = nullptr;         // Lowercase
    QCheckBox* CheckBox3 = nullptr;         // Uppercase
    QCheckBox* CheckBox4 = nullptr;         // Others: the characters of Memo1
    PlainTextField* Memo1 = nullptr;        // the Others text
    QLabel* profileNote = nullptr;          // says which profile's rules the Random page follows
    QPushButton* noProfileButton = nullptr; // back to the page's own options
    QWidget* TabSheet2 = nullptr;           // the Memorable page
    QLineEdit* Edit2 = nullptr;             // the keyword of memorable passwords
    PassphrasePage* passphrase = nullptr;
    bool generateWhenRead = false; // Generate was pressed while the first word list was read
    // The strength bar.
    StrengthBar* Panel5 = nullptr; // the strength bar, hidden until the first estimate
    // The action row.
    QFrame* Panel2 = nullptr;                      // the action row's panel
    SplitButton* Button1 = nullptr;                // Generate, with its menu
    QMenu* PopupMenu1 = nullptr;                   // Generate's menu
    QAction* GenerateMultiplePasswords1 = nullptr; // opens the multiple-password window
    QLineEdit* Edit1 = nullptr;                    // the password
    QPushButton* BitBtn2 = nullptr;                // Copy: the password to the clipboard
    QStatusBar* statusLine = nullptr;

    std::unique_ptr<MainMenus> menus;         // the menu bar
    GeneratorBits* bitsLine = nullptr;        // what the generator gave, beside the bar's estimate
    QLabel* clipboardNote = nullptr;          // when a copy will be cleared from the clipboard
    ClipboardClear* clipboardClear = nullptr; // clears our copies, ours and the other windows'
    QFileDialog* breachListDialog = nullptr;
    BreachLookup* breaches = nullptr; // opens the chosen list and looks typed passwords up in it
    QString breachListChosen;         // a list just chosen in the dialog, until it is opened
    int lengthWithoutProfile = 0;     // the length field's value before a profile was chosen
    UpdateCheckLink* updateCheck = nullptr;
    // A Generate under a profile's rules: counting them can take longer than a window may
    // wait, so that it runs off the window's thread (last: stopped before the rest goes).
    OffThread ruledGenerate;
};
