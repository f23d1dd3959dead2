#include "forms/accessible_text_box.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace quiz::forms {

AccessibleTextBox::AccessibleTextBox(QPlainTextEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

QPlainTextEdit* AccessibleTextBox::Box() const {
    return static_cast<QPlainTextEdit*>(widget());
}

// Offsets count the characters of the plain text; the document's paragraph
// separators stand there as line breaks, one character each.
QString AccessibleTextBox::PlainText() const {
    return Box()->toPlainText();
}

QAccessible::State AccessibleTextBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box()->isReadOnly();
    state.readOnly = Box()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString AccessibleTextBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return PlainText();
    return QAccessibleWidget::text(t);
}

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleTextBox::Select(int startOffset, int endOffset) {
    const int count = characterCount();
    QTextCursor cursor = Box()->textCursor();
    cursor.setPosition(std::clamp(startOffset, 0, count));
    cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    Box()->setTextCursor(cursor);
}

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Box()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int AccessibleTextBox::selectionCount() const {
    return Box()->textCursor().hasSelection() ? 1 : 0;
}

void AccessibleTextBox::addSelection(int startOffset, int endOffset) {
    Select(startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = Box()->textCursor();
    cursor.clearSelection();
    Box()->setTextCursor(cursor);
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) Select(startOffset, endOffset);
}

int AccessibleTextBox::cursorPosition() const {
    return Box()->textCursor().position();
}

void AccessibleTextBox::setCursorPosition(int position) {
    Select(position, position);
}

QString AccessibleTextBox::text(int startOffset, int endOffset) const {
    const QString plain = PlainText();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, plain.size());
    const qsizetype end =
        endOffset < 0 ? plain.size() : std::clamp<qsizetype>(endOffset, 0, plain.size());
    return start < end ? plain.mid(start, end - start) : QString();
}

int AccessibleTextBox::characterCount() const {
    return static_cast<int>(PlainText().size());
}

QRect AccessibleTextBox::characterRect(int offset) const {
    QTextCursor cursor(Box()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    const QRect rect = Box()->cursorRect(cursor);
    return {Box()->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
}

int AccessibleTextBox::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Box()->viewport()->mapFromGlobal(point);
    if (!Box()->viewport()->rect().contains(local)) return -1;
    return Box()->cursorForPosition(local).position();
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int endIndex) {
    Select(endIndex, startIndex);
    Box()->ensureCursorVisible();
}

// No attributes of its own: a box shows its text in one font and colour.
QString AccessibleTextBox::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
}

void AccessibleTextBox::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleTextBox::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleTextBox::replaceText(int startOffset, int endOffset, const QString& text) {
    if (Box()->isReadOnly()) return;
    Select(startOffset, endOffset);
    Box()->insertPlainText(text);
}

namespace {

QAccessibleInterface* TextBoxAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QPlainTextEdit")) return nullptr;
    auto* box = qobject_cast<QPlainTextEdit*>(object);
    return box ? new AccessibleTextBox(box) : nullptr;
}

}  // namespace

void InstallAccessibleTextBoxes() {
    QAccessible::installFactory(TextBoxAccessible);
}

}  // namespace quiz::forms
