#pragma once

#include <QAbstractScrollArea>

// A read-only list of passwords kept in a file of fixed-size UTF-16 records; only
// the lines in sight are read, so it scrolls through any number of them.
class SpoolView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit SpoolView(QWidget* parent = nullptr);

    // Shows count records of recordUnits units each from the open file fd (not owned).
    void setRecords(int fd, qsizetype recordUnits, quint64 count);
    void clear() { setRecords(-1, 0, 0); }

    quint64 count() const { return records; }
    quint64 firstVisible() const;
    // The password at index, read from the file.
    QString record(quint64 index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int linesInSight() const;
    void updateScrollRange();

    int fd = -1;
    qsizetype recordUnits = 0;
    quint64 records = 0;
};
