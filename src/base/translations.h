#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

// The windows speak English, their source language, unless the user asks for a language
// that a translation is shipped for.

// The shipped translation (one of shipped, names such as de or pt_BR) that speaks the
// first language of wanted that Quillon speaks, English included: empty for English,
// for C or POSIX, or when none is spoken. A name may carry a territory, a codeset and a
// modifier (de_AT.UTF-8@euro); a language alone takes the translation of a territory
// when there is no other (pt: pt_BR).
QString chosenTranslation(const QStringList& wanted, const QStringList& shipped);

// The translations of the windows in folder: quillon_<name>.qm, by name.
QStringList shippedTranslations(const QString& folder);

using Translators = std::vector<std::unique_ptr<QTranslator>>;
// Installs in the application the translation name from folder, and the toolkit's own
// for its standard dialogs; each is removed again when its translator is destroyed.
Translators installTranslation(const QString& folder, const QString& name);

// The locale that numbers are written in beside the texts of translation chosen (empty for
// English): its language, with the territory of the first of wanted that names that
// language (de_CH: 1'000); English of the United States for English unless wanted names an
// English territory first. Never the locale of numbers (LC_NUMERIC), which may speak
// another language than the texts around them.
QLocale numberLocale(const QStringList& wanted, const QString& chosen);

// The translation the user's environment asks for, installed from folder (none for
// English), and the locale of its numbers made the default (QLocale()).
Translators installWantedTranslation(const QString& folder);
