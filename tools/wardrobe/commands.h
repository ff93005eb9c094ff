// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The commands of dollshop-wardrobe, each returning its exit status: 0, 1 for warnings under --strict, 2 for errors.
#pragma once

#include "report.h"

#include <QString>

namespace maker {

struct Options {
    QString drawings;  // export, build: the folder of PNG drawings
    QString from;  // the wardrobe read; empty for vamu/ here, else the installed one
    QString into = QStringLiteral("vamu");  // build: the wardrobe written
    QString output;  // preview: the sheet written
    bool strict = false;
};

int exportDrawings(const Options &options, Report &report);
int build(const Options &options, Report &report);
int check(const Options &options, Report &report);
int preview(const Options &options, Report &report);

}  // namespace maker
