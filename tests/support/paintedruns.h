#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// What a reader sees of a painted text: the runs of glyphs a painting draws, each where it stands.
// Text extraction reads the logical order and cannot tell "2011-2012" from "2012-2011" on the page or
// on the screen; the places of the glyph runs are what the pixels are made from.
namespace qalvor::test {

struct PaintedRun {
    QPointF at;       // the left end of its baseline, in device pixels
    QString text;     // its characters, in the order they were written
    bool rightToLeft; // its glyphs go from right to left
    qreal width;      // how far its glyphs reach to the right of `at`
};

// Every run of text that `paint` draws with a painter on a device of `size`, as the paint engine
// receives them.
QList<PaintedRun> paintedRuns(const QSize &size, const std::function<void(QPainter &)> &paint);

// The lines as a reader sees them from left to right: the runs of each baseline by their places, a
// right-to-left run's characters turned around, the marks that only steer the direction or the line
// breaks left out, a blank that does not break read as a blank.
// "2011-2012" painted the right way round reads "2011-2012" here, turned around "2012-2011".
QStringList linesSeen(const QList<PaintedRun> &runs);

} // namespace qalvor::test
