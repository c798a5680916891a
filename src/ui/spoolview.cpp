/*
 * Shows a long list of passwords, with selection, copying and a description for screen readers.
 * Text is fetched only for the lines being painted, read aloud or copied, and the vertical scroll
 * bar counts lines, so a paint costs as much as the view is high, however long the list. Arrow,
 * page and mouse moves all go through moveTo(), which sets the selection's two ends, scrolls and
 * tells screen readers. setRecords() keeps the pointer it is given, so that list must stay alive
 * while it is shown.
 */
#include "ui/spoolview.h"

#include "platform/clipboard.h"
#include "ui/dialogs.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {
constexpr int Margin = 4;

// A line of the list as screen readers see it: its password is its name.
class LineAccessible : public QAccessibleInterface {
public:
    LineAccessible(SpoolView* view, quint64 line) : view(view), line(line) {}

    // A screen reader may ask after the view is destroyed or given a shorter list. The QPointer is
    // null in the first case, and the count check catches the second.
    bool isValid() const override { return view && line < view->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view ? view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? view->record(line) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect inView = view->lineRect(line);
        return inView.isEmpty() ? QRect()
                                : QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = s.focusable = true;
        s.selected = line - view->selectionStart() < view->selectionSize();
        s.focused = view->hasFocus() && view->currentLine() == line;
        s.offscreen = view->lineRect(line).isEmpty();
        return s;
    }

    const QPointer<SpoolView> view;
    const quint64 line;
};

// The list: a child for each line, made when a screen reader asks for it.
class SpoolAccessible : public QAccessibleWidget {
public:
    explicit SpoolAccessible(SpoolView* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~SpoolAccessible() override { forget(); }

    // Child indexes are int in Qt's interface, so lines past INT_MAX are not offered to screen
    // readers; the other methods here keep to the same limit.
    int childCount() const override { return int(std::min<quint64>(view()->count(), INT_MAX)); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto made = lines.constFind(quint64(index)); made != lines.cend())
            return QAccessible::accessibleInterface(*made);
        // All the lines made so far are deleted together, so a pointer from an earlier call must
        // not be kept across this one. It happens before the new line is made, which therefore
        // survives.
        if (lines.size() >= MaxLines) forget(); // a reader walking a long list keeps no more than these
        auto* line = new LineAccessible(view(), quint64(index));
        // Registering hands the object to Qt, which deletes it when forget() gives back its id;
        // only ids are kept here.
        lines.insert(quint64(index), QAccessible::registerAccessibleInterface(line));
        return line;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* line = dynamic_cast<const LineAccessible*>(child);
        return line && line->view == view() && line->isValid() && line->line <= INT_MAX ? int(line->line)
                                                                                        : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        // lineAt() answers 0 for an empty list and the nearest line for a point outside, so both
        // cases are ruled out first.
        if (view()->count() == 0 || !view()->viewport()->rect().contains(at)) return nullptr;
        const quint64 line = view()->lineAt(at.y());
        return line <= INT_MAX ? child(int(line)) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const std::optional<quint64> current = view()->currentLine();
        return view()->hasFocus() && current && *current <= INT_MAX ? child(int(*current)) : nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = true;
        return s;
    }

private:
    static constexpr qsizetype MaxLines = 4096;

    SpoolView* view() const { return static_cast<SpoolView*>(widget()); }
    void forget() const {
        for (const QAccessible::Id id : std::as_const(lines))
            QAccessible::deleteAccessibleInterface(id);
        lines.clear();
    }

    mutable QHash<quint64, QAccessible::Id> lines;
};

QAccessibleInterface* describeSpoolView(const QString& className, QObject* object) {
    auto* view = qobject_cast<SpoolView*>(object);
    // Qt offers each installed factory objects of other classes too; null tells it to look
    // elsewhere.
    return view && className == QLatin1String("SpoolView") ? new SpoolAccessible(view) : nullptr;
}
} // namespace

SpoolView::SpoolView(QWidget* parent) : QAbstractScrollArea(parent) {
    // The static makes the first view install the factory once for all views.
    static const bool described = [] {
        QAccessible::installFactory(describeSpoolView);
        return true;
    }();
    Q_UNUSED(described);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // In a fixed-pitch font the list has one width to scroll across: that of its longest
    // password.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // pixelSize() is -1 for a font sized in points, and the system's fixed font then keeps its own
    // size. A pixel size of 13 gives 14.
    if (font().pixelSize() > 0) mono.setPixelSize(font().pixelSize() + 1);
    setFont(mono);
}

void SpoolView::setRecords(const KeptList* kept, quint64 count) {
    list = kept;
    // A null list, or one with no units, counts as empty. The other methods rely on this: they use
    // the list only after finding records or a selection, with no null check of their own.
    records = list && list->layout().units > 0 ? count : 0;
    selected = false;
    anchor = current = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollRange();
    viewport()->update();
}

int SpoolView::lineHeight() const {
    return fontMetrics().lineSpacing();
}

int SpoolView::linesInSight() const {
    // Counts whole lines only, but at least one, so that the page keys still move in a view lower
    // than a line.
    return std::max(1, viewport()->height() / lineHeight());
}

quint64 SpoolView::firstVisible() const {
    return static_cast<quint64>(verticalScrollBar()->value());
}

QRect SpoolView::lineRect(quint64 line) const {
    const quint64 first = firstVisible();
    if (line >= records || line < first || line - first > quint64(linesInSight())) return {};
    return {0, int(line - first) * lineHeight(), viewport()->width(), lineHeight()};
}

quint64 SpoolView::lineAt(int y) const {
    // A y above the view counts as its top line, and one below the last password as that password.
    const qint64 line = qint64(firstVisible()) + std::max(0, y) / lineHeight();
    return records == 0 ? 0 : std::min<quint64>(quint64(line), records - 1);
}

void SpoolView::updateScrollRange() {
    const int page = linesInSight();
    // The bar stops where the last page fills the view: 1000 records with 30 in sight scroll to
    // 970 at most, showing 970 to 999.
    const quint64 last = records > quint64(page) ? records - page : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<quint64>(last, INT_MAX)));
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setSingleStep(1);
    // The width is worked out from the layout instead of measuring each password, which holds only
    // while the font is fixed-pitch.
    const int width =
        records ? fontMetrics().horizontalAdvance(QString(list->layout().units, u'M')) + 2 * Margin : 0;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(u'M'));
}

// Called while painting and by screen readers, from inside Qt, where an exception must not pass
// through; hence the catch.
QString SpoolView::record(quint64 index) const {
    if (index >= records) return {};
    try {
        return list->record(index);
    } catch (const std::exception&) {
        return {}; // a line that cannot be read shows empty
    }
}

void SpoolView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = lineHeight();
    // One more than the whole lines, for the line cut off at the bottom edge.
    const int lines = linesInSight() + 1;
    const quint64 first = firstVisible();
    const int x = Margin - horizontalScrollBar()->value();
    const quint64 from = selectionStart(), count = selectionSize();
    for (int i = 0; i < lines && first + i < records; ++i) {
        const QRect row(0, i * height, viewport()->width(), height);
        // Wraps for lines before the selection, so the one comparison covers both of its ends.
        const bool inSelection = first + i - from < count;
        if (inSelection) painter.fillRect(row, palette().brush(QPalette::Highlight));
        painter.setPen(palette().color(inSelection ? QPalette::HighlightedText : QPalette::Text));
        // Only the left edge moves with the horizontal scrolling; the highlight above still spans
        // the whole width.
        painter.drawText(row.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         record(first + i));
    }
}

void SpoolView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The page step and both ranges depend on the viewport's size, so they are worked out again.
    updateScrollRange();
}

void SpoolView::moveTo(quint64 line, bool extend) {
    if (records == 0) return;
    // Callers may pass a line past the end, as Page Down and dragging do; it becomes the last one.
    current = std::min(line, records - 1);
    // The anchor is the fixed end of the selection. Without extend, or with nothing selected yet,
    // it follows along and the selection is one line.
    if (!extend || !selected) anchor = current;
    selected = true;
    const quint64 first = firstVisible();
    const int page = linesInSight();
    if (current < first)
        verticalScrollBar()->setValue(int(current));
    else if (current >= first + page)
        verticalScrollBar()->setValue(int(current - page + 1));
    viewport()->update();
    sayCurrent();
}

void SpoolView::sayCurrent() {
    if (!QAccessible::isActive() || !hasFocus() || !selected || current > INT_MAX) return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    // The child index is the line's number, the same one that SpoolAccessible::child() takes.
    focus.setChild(int(current));
    QAccessible::updateAccessibility(&focus);
    // One event says that the selection changed somewhere within the list, in place of one for
    // each line.
    QAccessibleEvent selection(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&selection);
}

void SpoolView::selectAll() {
    if (records == 0) return;
    anchor = 0;
    // The last line becomes the moving end, so Shift+Up afterwards shrinks the selection from the
    // bottom. The view does not scroll there, unlike with moveTo().
    current = records - 1;
    selected = true;
    viewport()->update();
}

// Lets exceptions out, so both the key and the menu call it through runGuarded().
void SpoolView::copySelection() {
    const quint64 count = selectionSize();
    if (count == 0) return;
    const quint64 from = selectionStart();
    // The two offsets, of the first chosen line and of the one after the last, give the size
    // before any text is built.
    if (list->offsetOf(from + count) - list->offsetOf(from) > quint64(MaxCopyBytes)) {
        showMessage(QMessageBox::Warning, tr("Warning"),
                    tr("%1 passwords are too many to copy. Save... writes the whole list to a file.")
                        .arg(QLocale().toString(count)));
        return;
    }
    putSecretOnClipboard(list->text(from, count));
}

void SpoolView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        runGuarded([this] { copySelection(); });
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else {
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        // With nothing selected, the keys start from the top line in view instead of from an old
        // position.
        const quint64 at = selected ? current : firstVisible();
        const quint64 page = quint64(linesInSight());
        switch (event->key()) {
        case Qt::Key_Home:
            moveTo(0, extend);
            break;
        case Qt::Key_End:
            moveTo(records ? records - 1 : 0, extend);
            break;
        case Qt::Key_Up:
            moveTo(at ? at - 1 : 0, extend);
            break;
        case Qt::Key_Down:
            // The first Down only selects the top line in view; later ones move on from the
            // current line.
            moveTo(selected ? at + 1 : at, extend);
            break;
        case Qt::Key_PageUp:
            moveTo(at > page ? at - page : 0, extend);
            break;
        case Qt::Key_PageDown:
            moveTo(at + page, extend);
            break;
        case Qt::Key_Left:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            // Returns before accept() below, so the base class decides whether the key goes on to
            // the parent.
            return;
        }
    }
    event->accept();
}

void SpoolView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        moveTo(lineAt(event->position().toPoint().y()), event->modifiers() & Qt::ShiftModifier);
    QAbstractScrollArea::mousePressEvent(event);
}

void SpoolView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        const int y = event->position().toPoint().y();
        // Dragging past the top or the bottom scrolls on, a line at a time.
        const quint64 line = y < 0                       ? (firstVisible() ? firstVisible() - 1 : 0)
                             : y >= viewport()->height() ? lineAt(viewport()->height()) + 1
                                                         : lineAt(y);
        // Scrolls as well when the line is out of sight, so the next move of the mouse starts from
        // a new first line and the drag carries on.
        moveTo(line, true);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void SpoolView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"), this, [this] { runGuarded([this] { copySelection(); }); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionSize() > 0);
    QAction* all = menu.addAction(tr("Select &All"), this, &SpoolView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(records > 0);
    // Returns only once the menu is closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}
