#pragma once

#include <QAbstractScrollArea>

class SpoolFile;

// How a list of equally long passwords lies in its file: fixed-size records, either
// ASCII lines ending in CR LF, exactly as a saved list holds them, or UTF-16 units.
struct SpoolLayout {
    qsizetype units = 0; // of each password
    bool asciiLines = false;
    qsizetype recordBytes() const { return asciiLines ? units + 2 : units * 2; }
};

// A read-only list of passwords kept in a file of fixed-size records; only the lines
// in sight are read, so it scrolls through any number of them.
class SpoolView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit SpoolView(QWidget* parent = nullptr);

    // Shows count records laid out as layout says from file (not owned).
    void setRecords(const SpoolFile* file, SpoolLayout layout, quint64 count);
    void clear() { setRecords(nullptr, {}, 0); }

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

    const SpoolFile* file = nullptr;
    SpoolLayout layout;
    quint64 records = 0;
};
