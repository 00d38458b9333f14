#pragma once

#include "core/appcontext.h"
#include "platform/reportdocument.h"
#include "platform/reportviewer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

// Catching the reports a test opens, and reading a rendered PDF back as its reader sees it.
namespace qalvor::test {

// Stands in for the main window's previews while it exists.
class CapturedReports : public reports::ReportViewer {
public:
    explicit CapturedReports(AppContext &context)
        : m_context(context)
    {
        m_context.setReportViewer(this);
    }
    ~CapturedReports() override { m_context.setReportViewer(nullptr); }
    CapturedReports(const CapturedReports &) = delete;
    CapturedReports &operator=(const CapturedReports &) = delete;

    // Kept whole, as the preview shows it once its pages are all laid out.
    void show(const reports::Document &document) override
    {
        documents.push_back(document);
        documents.back().layOutAll();
    }

    std::vector<reports::Document> documents;

private:
    AppContext &m_context;
};

// The text of a PDF (pages first to last, all when 0) as pdftotext reads it, with Arabic presentation
// forms brought back to plain letters and the direction marks the reader adds taken out.
inline QString pdfText(const QString &path, int first = 0, int last = 0)
{
    QStringList arguments;
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        arguments << QStringLiteral("-l") << QString::number(last);
    arguments << path << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    QString text = QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return text.remove(marks);
}

// The text without any blank, so that a search does not depend on how the reader spaced the words.
inline QString squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// How many pages a PDF has, as pdfinfo reads it; -1 when it cannot be read.
inline int pdfPageCount(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace qalvor::test
