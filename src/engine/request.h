#pragma once

#include "engine/passwordbuilder.h"
#include "engine/rules.h"

#include <memory>
#include <optional>

// What kind of password a request asks for.
enum class PasswordKind { Random, Memorable, Passphrase, Rules };

// What the window (from its controls) and quillon-cli (from its options) ask of the
// generator. resolve() decides, the same way for both, what they would otherwise each
// decide in their own words: the kind, the length, the rules that apply and what is
// refused, with its reason.
struct GenerationRequest {
    // The mode, classes, keyword and passphrase; options.rules is not read (see rules).
    PasswordOptions options = defaultPasswordOptions();
    // Random passwords under these rules (a profile's, or a site's), in place of the classes.
    std::shared_ptr<const PasswordRules> rules;
    // The length asked for; none: options.length, or under rules the length they give.
    std::optional<int> length;
    // Random passwords: the shortest length whose bits reach this, in place of length; 0: none.
    double bitsWanted = 0;
    // The longest length that bitsWanted may choose.
    int longest = 1'000'000;

    PasswordKind kind() const;

    // The options that passwords are built from, the length decided. Throws OptionsRefused
    // when the rules contradict themselves, when the length asked for lies outside the
    // rules' lengths, or when no length reaches bitsWanted.
    PasswordOptions resolve() const;
};

// The rules that random passwords of these options follow: their classes (without the
// look-alikes when they are left out), each required when every class is asked for, and
// their length. Throws RulesError when a character of theirs is not printable ASCII.
PasswordRules rulesFromOptions(const PasswordOptions& options);

// The shortest length at which random passwords of options (under their rules, when they
// have them, within the rules' range) reach bits; none when no length up to longest does.
std::optional<int> shortestLengthForBits(const PasswordOptions& options, double bits, int longest);
