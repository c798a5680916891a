/*
 * Prints a line for each word list found on the system, loading each one to count its words. A
 * list that cannot be loaded is reported and makes the exit status 1.
 */
#include "engine/wordlists.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "engine/entropy.h"
#include "engine/wordlist.h"

using namespace Qt::StringLiterals;

namespace cli {
int wordLists(const QStringList& args, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Lists the word lists that this system offers for passphrases, one a line: the name\n"
        "that 'passphrase --wordlist' takes, the language, the number of distinct words and\n"
        "the bits that each word of a passphrase gives (log2 of that number). The lists are\n"
        "those that Debian's diceware and xkcdpass packages install; a list that cannot be\n"
        "used is named on standard error, and the exit status is then 1."_s);
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;
    int status = 0;
    const WordLists lists;
    for (const SystemWordList& found : lists.found()) {
        // The try stands inside the loop so that one unusable list does not hide those after it;
        // the status stays 1 even when later lists load.
        try {
            const WordList list = WordList::load(found.path);
            // The columns are padded to line up. A list of 7776 words shows its size in a field of
            // 7 and 12.92 bits, which is log2 of 7776.
            writeText(out,
                      u"%1 %2 %3 %4\n"_s.arg(found.name.leftJustified(13), found.language.leftJustified(21))
                          .arg(list.size(), 7)
                          .arg(passphraseEntropy(1, list.size()), 6, 'f', 2));
        } catch (const std::exception& e) {
            report(err, ToolName + u": "_s + QString::fromUtf8(e.what()));
            status = 1;
        }
    }
    finishOutput(out);
    return status;
}
} // namespace cli
