// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's entry: whatever escapes its start is shown in the standard error box, and the game ends quietly.
#include "allocation_hook.h"
#include "toolkit_test.h"

#include "app/winmain.h"

#include <QCoreApplication>

class EntryTest : public QObject {
    Q_OBJECT

private slots:
    void memoryRunningOutWhileTheShopIsBuiltIsShown();
};

void EntryTest::memoryRunningOutWhileTheShopIsBuiltIsShown()
{
    BoxRecorder boxes;
    // The program's title, read while the game's application object lives.
    QString title;
    boxes.onBox = [&](const BoxRecord &) { title = applicationTitle(QCoreApplication::applicationFilePath()); };
    const allocation::FailNext memoryRunsOut("TShop::TShop");

    QCOMPARE(WinMain(), 0);

    QVERIFY(memoryRunsOut.failed());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Out of memory."));
    QCOMPARE(boxes.boxes[0].title, title);
}

// WinMain makes the game's own application object: the suite makes none.
QTEST_APPLESS_MAIN(EntryTest)
#include "test_entry.moc"
