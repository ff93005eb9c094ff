// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The windowing system the game asks for: X where there is an X display, unless the player chose one.
#include "app/platform.h"

#include <QTest>

class PlatformTest final : public QObject {
    Q_OBJECT

private slots:
    void xWhereThereIsAnXDisplay_data();
    void xWhereThereIsAnXDisplay();
};

void PlatformTest::xWhereThereIsAnXDisplay_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("xDisplay");
    QTest::addColumn<QByteArray>("chosen");
    // A null QByteArray stands for a variable not set at all.
    QTest::newRow("a Wayland desktop with XWayland") << QByteArray() << QByteArray(":0") << QByteArray("xcb;wayland");
    QTest::newRow("a Wayland desktop without XWayland") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("an X display set empty") << QByteArray() << QByteArray("") << QByteArray();
    QTest::newRow("the player asked for Wayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray();
    QTest::newRow("the player asked for X") << QByteArray("xcb") << QByteArray() << QByteArray();
    // Qt takes an empty choice for none.
    QTest::newRow("a choice set empty") << QByteArray("") << QByteArray(":1") << QByteArray("xcb;wayland");
}

void PlatformTest::xWhereThereIsAnXDisplay()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, xDisplay);
    QFETCH(QByteArray, chosen);
    const auto orNull = [](const QByteArray &value) { return value.isNull() ? nullptr : value.constData(); };
    QCOMPARE(QByteArray::fromStdString(chosenPlatform(orNull(asked), orNull(xDisplay))), chosen);
}

QTEST_APPLESS_MAIN(PlatformTest)
#include "test_platform.moc"
