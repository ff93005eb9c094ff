// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What a command tells the user as it goes: progress on the standard output, errors and warnings on the standard
// error, and the exit status they make.
#pragma once

#include "messages.h"

#include <QString>

namespace maker {

class Report {
public:
    explicit Report(Language language) : language_(language) { }

    Language language() const { return language_; }
    QString say(Text text) const { return maker::say(language_, text); }

    void progress(const QString &line) const;
    void error(const QString &line);
    void warning(const QString &line);

    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    // 2 after an error, 1 after a warning under --strict, else 0.
    int status(bool strict) const;
    // Whether the work must be given up: an error, or a warning under --strict.
    bool failed(bool strict) const { return status(strict) != 0; }

private:
    Language language_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace maker
