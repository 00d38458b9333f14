#include "core/keyfilters.h"

#include "core/exactnumber.h"
#include "core/numberreading.h"

#include <QString>
#include <QValidator>

namespace qalvor::keyfilters {
namespace {

// A filter gives the text the box holds for a typed one, or nothing to discard the key.
using Filter = std::optional<QString> (*)(const QString &);

class RuleValidator : public QValidator {
public:
    RuleValidator(Filter filter, QObject *parent)
        : QValidator(parent)
        , m_filter(filter)
    {
    }
    State validate(QString &input, int &) const override
    {
        // Characters are replaced one for one, so the cursor keeps its place.
        const auto accepted = m_filter(input);
        if (!accepted)
            return Invalid;
        input = *accepted;
        return Acceptable;
    }

private:
    Filter m_filter;
};

bool hasNoLineBreak(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar::LineSeparator)
        && !text.contains(QChar::ParagraphSeparator);
}

std::optional<QString> digitsText(const QString &typed)
{
    const QString latin = qalvor::latinDigits(typed);
    return isDigitsOnly(latin) ? std::optional(latin) : std::nullopt;
}

std::optional<QString> anyLineText(const QString &typed)
{
    const QString latin = qalvor::latinDigits(typed);
    return hasNoLineBreak(latin) ? std::optional(latin) : std::nullopt;
}

} // namespace

bool isDigitsOnly(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isAmount(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return isDigitsOnly(text);
    return point > 0 && isDigitsOnly(text.left(point)) && isDigitsOnly(text.mid(point + 1))
        && text.size() - point - 1 <= 2;
}

std::optional<QString> amountText(const QString &typed)
{
    // A comma is never part of an amount otherwise: taken as the point, the text is an amount only
    // when it was the one decimal mark.
    QString latin = latinNumber(typed);
    latin.replace(u',', u'.');
    return isAmount(latin) ? std::optional(latin) : std::nullopt;
}

std::optional<QString> percentText(const QString &typed)
{
    const auto text = amountText(typed);
    if (!text || text->isEmpty())
        return text;
    const auto value = ExactNumber::read(*text);
    return value && *value <= ExactNumber(100) ? text : std::nullopt;
}

QValidator *digitsOnly(QObject *parent)
{
    return new RuleValidator(&digitsText, parent);
}

QValidator *amount(QObject *parent)
{
    return new RuleValidator(&amountText, parent);
}

QValidator *percent(QObject *parent)
{
    return new RuleValidator(&percentText, parent);
}

QValidator *latinDigits(QObject *parent)
{
    return new RuleValidator(&anyLineText, parent);
}

} // namespace qalvor::keyfilters
