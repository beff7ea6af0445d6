// The screen index in docs/ names every screen the program registers, and
// says of each the class and the window title the program really has.
#include "core/navigator.h"
#include "platform/dialogs.h"
#include "program_fixture.h"
#include "shell/MDIForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

const QString kRoot = QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));

struct IndexRow {
    QString className;
    QStringList files;
    QString title;
};

// The index's rows by form name: each table row whose first cell is a form name in backticks.
QMap<QString, IndexRow> readIndex(QStringList& twice)
{
    QFile file(kRoot + QStringLiteral("/docs/screen-index.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QMap<QString, IndexRow> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(QLatin1String("| `")))
            continue;
        const QStringList cells = line.split(u'|');
        if (cells.size() < 6)
            continue;
        const QString form = cells[1].trimmed().remove(u'`');
        IndexRow row;
        row.className = cells[2].trimmed().remove(u'`');
        for (auto it = quoted.globalMatch(cells[3]); it.hasNext();)
            row.files << it.next().captured(1);
        row.title = cells[4].trimmed();
        if (rows.contains(form))
            twice << form;
        rows.insert(form, row);
    }
    return rows;
}

QString classOf(const QObject* o)
{
    const char* mangled = typeid(*o).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 ? name.get() : mangled);
}

// Every box a screen shows as it opens without what its list would hand it, answered Ok.
class AnyBox : public platform::Dialogs {
public:
    platform::Answer msgBox(const QString&, platform::Buttons, platform::Icon, const QString&,
                            std::optional<platform::Answer>) override
    {
        return platform::Answer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
};

class ScreenIndex : public ProgramTest {
protected:
    ScreenIndex()
    {
        shell::registerScreens(registered);
        // Kept past the fixture: a screen the frame unloads at the end may still show one.
        static AnyBox anyBox;
        store.ctx.dialogs = &anyBox;
        // The raw materials, not the products: the screens the road reaches first.
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        index = readIndex(twice);
    }

    core::Navigator registered{store.ctx};
    QMap<QString, IndexRow> index;
    QStringList twice;
};

TEST_F(ScreenIndex, NamesEveryRegisteredScreenAndNoOther)
{
    ASSERT_FALSE(index.isEmpty()) << "no rows read from docs/screen-index.md";
    EXPECT_TRUE(twice.isEmpty()) << "listed twice: " << twice.join(u' ').toStdString();
    for (const QString& form : registered.formNames())
        EXPECT_TRUE(index.contains(form)) << form.toStdString() << " is registered but not in the index";
    for (const QString& form : index.keys())
        EXPECT_TRUE(registered.has(form)) << form.toStdString() << " is in the index but not registered";
}

TEST_F(ScreenIndex, ListsEachScreensFilesClassAndTitle)
{
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        const std::string form = it.key().toStdString();
        EXPECT_FALSE(it->files.isEmpty()) << form << ": no files listed";
        for (const QString& f : it->files)
            EXPECT_TRUE(QFileInfo::exists(kRoot + u'/' + f)) << form << ": no file " << f.toStdString();
        if (!registered.has(it.key()))
            continue;
        QPointer<core::Screen> screen = store.navigator.show(it.key());
        testing_support::settle();
        // A window of its own does not stay in the frame: its title is the one it is made with.
        std::unique_ptr<core::Screen> own;
        if (screen.isNull()) {
            own.reset(store.navigator.create(it.key()));
            ASSERT_TRUE(own) << form << " was not made";
            screen = own.get();
        }
        EXPECT_EQ(classOf(screen).toStdString(), it->className.toStdString()) << form;
        EXPECT_EQ(screen->windowTitle().trimmed().toStdString(), it->title.toStdString()) << form;
    }
}

// The program registers its screens by their ids: every screen it opens is
// one of the table's, made under the form name the table gives it.
TEST_F(ScreenIndex, RegistersEveryScreenOfTheTableUnderItsFormName)
{
    // Opened by their own screens, not by the navigator.
    const QList<core::ScreenId> notOpenedByName = {core::ScreenId::frmPesqs, core::ScreenId::frmImportacaoBar,
                                                   core::ScreenId::frmImportacaoDir};
    for (const QString& form : registered.formNames())
        EXPECT_TRUE(core::screenIdOf(form)) << form.toStdString() << " is registered but is no screen id";
    for (core::ScreenId id : core::allScreens()) {
        const QString form = core::formName(id);
        if (notOpenedByName.contains(id)) {
            EXPECT_FALSE(registered.has(id)) << form.toStdString();
            continue;
        }
        ASSERT_TRUE(registered.has(id)) << form.toStdString() << " is not registered";
        std::unique_ptr<core::Screen> screen(registered.create(id));
        ASSERT_TRUE(screen) << form.toStdString();
        EXPECT_EQ(screen->formName().toStdString(), form.toStdString());
        EXPECT_EQ(screen->objectName().toStdString(), form.toStdString());
    }
}

}  // namespace
