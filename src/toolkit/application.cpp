// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The application object: owns the windows, runs the message loop and reports what handlers throw.
#include "toolkit/application.h"

#include "pictures/bitmap.h"
#include "toolkit/form.h"
#include "toolkit/guard.h"
#include "toolkit/image.h"
#include "toolkit/message_box.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>

#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <utility>

TApplication *Application = nullptr;

namespace {

std::string programPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("dollshop") : path.string();
}

// Qt keeps references to these for the life of the application.
int qtArgc = 1;
std::string qtProgram;
char *qtArgv[] = {nullptr, nullptr};

// The window icon from the "MAINICON" resource, a bitmap read by our own reader.
QIcon mainIcon()
{
    QFile file(QStringLiteral(":/MAINICON"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    try {
        const bmp::Picture picture = bmp::decode(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                                           static_cast<std::size_t>(bytes.size())));
        if (picture.empty())
            return {};
        const QImage image(reinterpret_cast<const uchar *>(picture.pixels.data()), picture.width, picture.height,
                           picture.width * 4, QImage::Format_RGB32);
        return QIcon(QPixmap::fromImage(image.copy()));
    } catch (const bmp::BitmapError &) {
        return {};
    }
}

// Qt's application with one catch round every event it delivers: whatever a paint, key, mouse, close or
// timer handler of ours throws ends here and is shown in the error box, never unwinding Qt's event loop.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            // The box waits until Qt has finished the event: a modal loop in the middle of a paint
            // would paint the window again from inside itself.
            QMetaObject::invokeMethod(
                this, [text = failureText(std::current_exception())] { showErrorBox(text); }, Qt::QueuedConnection);
            return false;
        }
    }
};

}  // namespace

TApplication::TApplication()
{
    qtProgram = programPath();
    qtArgv[0] = qtProgram.data();
    qt_ = std::make_unique<GuardedApplication>(qtArgc, qtArgv);
    // Message boxes may close before any window shows; only the main window ends the game.
    QApplication::setQuitOnLastWindowClosed(false);
    title_ = applicationTitle(QString::fromStdString(qtProgram));
    setBoxTitle(title_);
    installImageAccessibility();
    installFormAccessibility();
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    setBoxTitle({});
    Application = nullptr;
}

void TApplication::DestroyForms()
{
    // Each window leaves the list as it goes; the list is taken first so that none is deleted twice.
    const std::vector<QWidget *> forms = std::exchange(forms_, {});
    for (auto form = forms.rbegin(); form != forms.rend(); ++form)
        delete *form;
    mainForm_ = nullptr;
}

void TApplication::Initialize()
{
    QApplication::setWindowIcon(mainIcon());
}

void TApplication::Adopt(QWidget *form)
{
    forms_.push_back(form);
    // A window released when it closes is no longer ours to destroy at the end.
    QObject::connect(form, &QObject::destroyed, [this](QObject *gone) {
        std::erase_if(forms_, [gone](QWidget *form) { return static_cast<QObject *>(form) == gone; });
        if (static_cast<QObject *>(mainForm_) == gone)
            mainForm_ = nullptr;
    });
    if (!mainForm_) {
        mainForm_ = form;
        if (auto *tform = qobject_cast<TForm *>(form))
            tform->EndsRunWhenClosed = true;
    }
}

void TApplication::RunOnCreate(QWidget *form)
{
    if (auto *tform = qobject_cast<TForm *>(form))
        tform->DoCreate();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->show();
    QApplication::exec();
}

void TApplication::ShowException(const std::exception_ptr &failure)
{
    showErrorBox(failureText(failure));
}

QString applicationTitle(const QString &programPath)
{
    QString name = QFileInfo(programPath).fileName();
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}
