// quillon-cli estimate on standard input: each line's estimate is the strength of its
// text as the toolkit decodes it; the first line that is not UTF-8 ends the run with
// its number, after the estimates of the lines before it.

#include "engine/strength.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 60000) return 0;
    const QByteArray input = fuzz::bytes(data, size);
    const fuzz::CliRun run = fuzz::runCliWith({"quillon-cli", "estimate"}, input);

    // What the run must give, worked out line by line.
    QByteArray lines = input.startsWith("\xEF\xBB\xBF") ? input.sliced(3) : input;
    QList<QByteArray> parts = lines.split('\n');
    if (parts.constLast().isEmpty()) parts.removeLast();
    QByteArray out;
    QByteArray err;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray line = parts[i];
        if (line.endsWith('\r')) line.chop(1);
        if (!fuzz::isUtf8(line)) {
            err =
                "quillon-cli: Line " + QByteArray::number(i + 1) + " of the input is not valid UTF-8 text.\n";
            break;
        }
        out += QByteArray::number(ToplamBit(QString::fromUtf8(line))) + '\n';
    }
    FUZZ_CHECK(run.out == out);
    FUZZ_CHECK(run.err == err);
    FUZZ_CHECK(run.exitCode == (err.isEmpty() ? 0 : 1));
    return 0;
}
