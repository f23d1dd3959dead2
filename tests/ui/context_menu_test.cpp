// Qt's own texts in Russian: the standard context menu a pupil opens on a text
// box with the right button, the Menu key or Shift+F10, whatever the locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "tests/support/quiz_fixture.h"
#include "ui/qt_translation.h"

namespace quiz::ui::testing {
namespace {

// The items of a Russian edit menu as a pupil knows them from Windows and GTK
// ("Выделить все" on Windows, "Выделить всё" in GTK), in Qt's order: each
// item begins with its word.
constexpr std::array<const char*, 7> RussianEditItems{
    "Отменить", "Повторить", "Вырезать", "Копировать", "Вставить", "Удалить", "Выделить вс"};

// The items' labels without their mnemonic marks and shortcuts, separators left out.
QStringList Labels(const QMenu& menu) {
    QStringList labels;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            labels << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return labels;
}

QStringList AnswerBoxMenu(const forms::Form& window) {
    auto& box = Control<QPlainTextEdit>(window, "Text2");
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    return Labels(*menu);
}

void ExpectRussianEditMenu(const QStringList& labels) {
    ASSERT_EQ(labels.size(), static_cast<qsizetype>(RussianEditItems.size()))
        << labels.join(", ").toStdString();
    for (std::size_t i = 0; i < RussianEditItems.size(); ++i) {
        const QString& label = labels[static_cast<qsizetype>(i)];
        EXPECT_TRUE(label.startsWith(forms::ToQString(RussianEditItems[i])))
            << label.toStdString() << ", expected " << RussianEditItems[i];
        EXPECT_FALSE(label.contains(QRegularExpression("[A-Za-z]"))) << label.toStdString();
    }
}

using ContextMenu = WithProgram;

TEST_F(ContextMenu, OfATextBoxIsInRussian) {
    const forms::Form& window = program.OpenByClick(1);
    ExpectRussianEditMenu(AnswerBoxMenu(window));
}

// A translation that cannot be had is refused, and Qt goes on with the one it has.
TEST_F(ContextMenu, StaysAsItWasWhenATranslationCannotBeLoaded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notATranslation = dir.filePath("qtbase_ru.qm");
    QFile file(notATranslation);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a translation");
    file.close();

    for (const QString& path : {dir.filePath("missing.qm"), notATranslation})
        EXPECT_FALSE(InstallQtTranslation(*qApp, path)) << path.toStdString();
    ExpectRussianEditMenu(AnswerBoxMenu(program.OpenByClick(1)));
}

}  // namespace
}  // namespace quiz::ui::testing
