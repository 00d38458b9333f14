/*
 * Records the text a widget or painter draws instead of drawing it, and puts the pieces together
 * as a reader sees them. RecordingDevice stands in for the screen and hands QPainter a
 * RunRecorder, which keeps each text run with its place. linesSeen then sorts the runs into lines.
 */
#include "support/paintedruns.h"

#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace qalvor::test {
namespace {

// Keeps the text runs, with the place the painter's transform gives them; draws nothing.
class RunRecorder : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating some itself, which could turn text into
    // other drawing.
    RunRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QList<PaintedRun> runs;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &point, const QTextItem &item) override
    {
        // The point is in the painter's own coordinates. Mapping it gives a place on the device,
        // so runs drawn under different translations can be compared.
        runs.push_back({painter()->transform().map(point), item.text(), bool(item.renderFlags() & QTextItem::RightToLeft),
                        item.width()});
    }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QSize &size)
        : m_size(size)
    {
    }

    QPaintEngine *paintEngine() const override { return &m_recorder; }
    QList<PaintedRun> runs() const { return m_recorder.runs; }

protected:
    // Describes a plain screen of 96 dots per inch with a pixel ratio of 1, so the layout does not
    // depend on the machine's display.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // An inch is 25.4 mm, so 960 pixels give 254 mm; multiplying first keeps the integer
            // division from losing small sizes.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    // Mutable because paintEngine is const in Qt yet must return an engine that can be changed.
    mutable RunRecorder m_recorder;
};

// Zero-width space, direction marks, embeddings, isolates and their like leave no ink, so a reader
// does not see them.
bool steersDirection(QChar ch)
{
    const char16_t code = ch.unicode();
    return code == 0x200B || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2060 && code <= 0x2069);
}

} // namespace

QList<PaintedRun> paintedRuns(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    RecordingDevice device(size);
    QPainter painter(&device);
    paint(painter);
    // Painting must be over before the runs are read.
    painter.end();
    return device.runs();
}

QStringList linesSeen(const QList<PaintedRun> &runs)
{
    QMap<int, QList<PaintedRun>> byBaseline;
    for (const PaintedRun &run : runs)
        byBaseline[qRound(run.at.y())].push_back(run);
    QStringList lines;
    for (QList<PaintedRun> &line : byBaseline) {
        // A stable sort keeps runs at the same place in the order they were painted.
        std::stable_sort(line.begin(), line.end(), [](const PaintedRun &a, const PaintedRun &b) { return a.at.x() < b.at.x(); });
        QString seen;
        for (const PaintedRun &run : line) {
            QString text = run.text;
            text.removeIf(steersDirection);
            text.replace(QChar(0x00A0), u' ');
            // A right-to-left run holds its text in reading order, so it is reversed to go from
            // left to right like the rest. A number among Arabic letters is a left-to-right run of
            // its own and stays as it is.
            if (run.rightToLeft)
                std::reverse(text.begin(), text.end());
            seen += text;
        }
        lines << seen;
    }
    return lines;
}

} // namespace qalvor::test
