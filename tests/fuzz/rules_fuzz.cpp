// The password-rules reader: any text either gives rules or is refused with a reason that
// says so; rules written out read back the same; their exact count stays within the
// passwords of their characters; and a password drawn under them meets them.

#include "engine/passwordbuilder.h"
#include "engine/rules.h"
#include "fuzzsupport.h"

#include <cmath>

namespace {
// Draws the same words at every run (splitmix64's): what is drawn does not matter here,
// only that it meets the rules. A plainer counter repeats too soon, and a draw that
// waits for a qualifying password would wait for ever.
class CountingSource : public RandomSource {
public:
    void fill(std::span<std::byte> out) override {
        for (std::byte& b : out) {
            std::uint64_t z = state += 0x9E3779B97F4A7C15;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
            b = std::byte(z ^ (z >> 31));
        }
    }

private:
    std::uint64_t state = 0;
};

bool meets(const std::string& password, const PasswordRules& rules) {
    const std::string characters = rulesCharacters(rules);
    int run = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        if (characters.find(password[i]) == std::string::npos) return false;
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (rules.maxConsecutive && run > *rules.maxConsecutive) return false;
    }
    for (const std::string& required : rules.required)
        if (password.find_first_of(required) == std::string::npos) return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    PasswordRules rules;
    try {
        rules = parseRules(text);
    } catch (const RulesError& e) {
        FUZZ_CHECK(QString::fromUtf8(e.what()).startsWith("Invalid password rules: "));
        return 0;
    }
    const PasswordRules again = parseRules(formatRules(rules));
    FUZZ_CHECK(again.minLength == rules.minLength && again.maxLength == rules.maxLength);
    FUZZ_CHECK(again.maxConsecutive == rules.maxConsecutive);
    FUZZ_CHECK(again.required == rules.required && again.allowed == rules.allowed);

    const int length = std::min(lengthRange(rules, 24).high, 24);
    const double bits = rulesEntropy(rules, length);
    FUZZ_CHECK(bits >= 0 && bits <= length * std::log2(double(rulesCharacters(rules).size())) + 1e-9);
    // However rarely the rules are met, a draw takes one pass over the count.
    try {
        const RuledDraw draw(rules, length);
        FUZZ_CHECK(draw.entropy() == bits);
        UniformDraws<> draws(draw.characters().size());
        CountingSource source;
        std::string password(std::size_t(length), '\0');
        FUZZ_CHECK(draw.write(source, draws, password.data()) == password.data() + length);
        FUZZ_CHECK(meets(password, rules));
    } catch (const OptionsRefused&) {
        // No password, or a length outside the rules' range.
    }
    return 0;
}
