// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The application object: owns the windows, runs the message loop and reports what handlers throw.
#pragma once

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <vector>

class QApplication;

class TApplication {
public:
    // Starts Qt without handing it our command line: the game reads none.
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    void Initialize();

    // Stores the window in reference before its constructor runs, so that its own start-up code can
    // already reach it there; then runs its OnCreate. The first window so created is the main window.
    template <class Form>
    void CreateForm(Form *&reference);

    // The message loop, until the main window closes.
    void Run();

    // Shows whatever escaped in the standard error box: the toolkit's own exception or any other, running out
    // of memory included.
    void ShowException(const std::exception_ptr &failure);

    // Destroys every window this object created; the next one created becomes the main window.
    void DestroyForms();

    QString Title() const { return title_; }
    QWidget *MainForm() const { return mainForm_; }

private:
    void Adopt(QWidget *form);
    static void RunOnCreate(QWidget *form);

    std::unique_ptr<QApplication> qt_;
    QString title_;
    std::vector<QWidget *> forms_;
    QWidget *mainForm_ = nullptr;
};

extern TApplication *Application;

// The title a program file gets: its name without folder, cut at the first full stop,
// every letter after the first in lower case.
QString applicationTitle(const QString &programPath);

template <class Form>
void TApplication::CreateForm(Form *&reference)
{
    // The pointer must name the window while its constructor runs, so that the window's own code can
    // already reach it through its global. So the storage comes first and the pointer is set to it
    // before the object exists: until the constructor returns, it names a window under construction,
    // which only that constructor may use. A constructor that throws leaves the pointer null.
    void *memory = ::operator new(sizeof(Form));
    reference = static_cast<Form *>(memory);
    try {
        new (memory) Form();
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    Adopt(reference);
    RunOnCreate(reference);
}
