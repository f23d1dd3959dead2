// What a screen reader learns of a text box: its name, its whole text, the
// caret and the selection, and a way to edit it. A line is a line of the text,
// up to a line break, not one row of its wrapping on the screen, so that a
// screen reader that reads "the current line" when the focus enters a box reads
// a wrapped question or answer whole.
#pragma once

#include <QAccessibleWidget>

class QPlainTextEdit;

namespace quiz::forms {

class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(QPlainTextEdit* box);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface; the lines, words and sentences around an offset
    // are QAccessibleTextInterface's own, found in the plain text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QPlainTextEdit* Box() const;
    QString PlainText() const;
    void Select(int startOffset, int endOffset);
};

// Makes every QPlainTextEdit of the program answer through AccessibleTextBox;
// calling it again changes nothing.
void InstallAccessibleTextBoxes();

}  // namespace quiz::forms
