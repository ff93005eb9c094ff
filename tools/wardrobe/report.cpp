// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What a command tells the user as it goes: progress on the standard output, errors and warnings on the standard
// error, and the exit status they make.
#include "report.h"

#include <cstdio>

namespace maker {

namespace {

void print(std::FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    std::fflush(stream);
}

}  // namespace

void Report::progress(const QString &line) const
{
    print(stdout, line);
}

void Report::error(const QString &line)
{
    ++errors_;
    print(stderr, say(Text::Error).arg(line));
}

void Report::warning(const QString &line)
{
    ++warnings_;
    print(stderr, say(Text::Warning).arg(line));
}

int Report::status(bool strict) const
{
    if (errors_ > 0)
        return 2;
    return strict && warnings_ > 0 ? 1 : 0;
}

}  // namespace maker
