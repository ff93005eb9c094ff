// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe: a wardrobe for the game made from PNG drawings, and any wardrobe checked or shown in outfits.
#include "commands.h"

#include <QStringList>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>

namespace {

using maker::Options;
using maker::Report;
using maker::Text;

// Turns the command line into one call of a maker command and its result into the exit status.
// main() answers --help and --version first, looks the first argument up in the table of
// commands(), has parse() check the rest against that Command's row, and runs it with the Options
// obtained. One Report, made before anything else, carries the messages in the user's language and
// the errors that decide the status.
struct Command {
    int (*run)(const Options &, Report &);
    QStringList options;  // those it takes, besides --from
    bool takesFolder;
};

const std::map<QString, Command> &commands()
{
    // Built on the first call and kept until the program ends, so the iterator main() holds stays
    // valid. A new option that takes a value needs a branch in parse() as well as its name here,
    // since there any name but --from and --into fills output.
    static const std::map<QString, Command> all {
        {QStringLiteral("export"), {maker::exportDrawings, {}, true}},
        {QStringLiteral("build"), {maker::build, {QStringLiteral("--into"), QStringLiteral("--strict")}, true}},
        {QStringLiteral("check"), {maker::check, {QStringLiteral("--strict")}, false}},
        {QStringLiteral("preview"), {maker::preview, {QStringLiteral("-o")}, false}},
    };
    return all;
}

// The options of the command from its arguments, or an error said and none.
std::optional<Options> parse(const QString &name, const Command &command, const QStringList &arguments, Report &report)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool known = argument == QStringLiteral("--from") || command.options.contains(argument);
        // Checked first, so that a mistyped option is refused rather than taken as the folder.
        if (argument.startsWith(QLatin1Char('-')) && !known) {
            report.error(report.say(Text::UnknownOption).arg(argument, name));
            return {};
        }
        if (argument == QStringLiteral("--strict")) {
            options.strict = true;
        } else if (known) {
            // Steps onto the value, so the loop does not read it again as an argument; the
            // reference still names the option itself, which the error quotes. With "--from old",
            // options.from becomes "old". A repeated option keeps its last value.
            if (++i == arguments.size()) {
                report.error(report.say(Text::MissingValue).arg(argument));
                return {};
            }
            QString &value = argument == QStringLiteral("--from") ? options.from
                : argument == QStringLiteral("--into")            ? options.into
                                                                  : options.output;
            value = arguments[i];
        } else if (!command.takesFolder) {
            report.error(report.say(Text::UnknownOption).arg(argument, name));
            return {};
        } else if (!options.drawings.isEmpty()) {
            report.error(report.say(Text::TooManyFolders).arg(name, argument));
            return {};
        } else {
            options.drawings = argument;
        }
    }
    if (command.takesFolder && options.drawings.isEmpty()) {
        report.error(report.say(Text::MissingFolder).arg(name));
        return {};
    }
    // A command that takes -o cannot do without it, and an empty value counts as missing.
    if (command.options.contains(QStringLiteral("-o")) && options.output.isEmpty()) {
        report.error(report.say(Text::MissingOutput));
        return {};
    }
    return options;
}

}  // namespace

int main(int argc, char *argv[])
{
    Report report(maker::languageOfLocale());
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Looked for anywhere in the arguments and before the command is looked up, so "build --help"
    // shows the help with status 0 instead of asking for a folder.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        report.progress(report.say(Text::Usage));
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        report.progress(report.say(Text::Version).arg(QStringLiteral(DOLLSHOP_VERSION)));
        return 0;
    }
    if (arguments.isEmpty()) {
        std::fputs((report.say(Text::Usage) + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 2;
    }
    // Takes the name out of the list, leaving parse() only what follows it.
    const QString name = arguments.takeFirst();
    const auto command = commands().find(name);
    if (command == commands().end()) {
        report.error(report.say(Text::UnknownCommand).arg(name));
        return 2;
    }
    const std::optional<Options> options = parse(name, command->second, arguments, report);
    if (!options)
        return report.status(false);
    try {
        return command->second.run(*options, report);
    } catch (const std::exception &error) {
        report.error(QString::fromStdString(error.what()));
        return report.status(false);
    }
}
