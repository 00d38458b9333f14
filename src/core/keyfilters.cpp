#include "core/keyfilters.h"

#include "core/numberreading.h"

#include <QString>
#include <QValidator>

namespace qalvor::keyfilters {
namespace {

class RuleValidator : public QValidator {
public:
    RuleValidator(bool (*rule)(const QString &), QObject *parent)
        : QValidator(parent)
        , m_rule(rule)
    {
    }
    State validate(QString &input, int &) const override
    {
        // The digits are replaced one for one, so the cursor keeps its place.
        const QString latin = qalvor::latinDigits(input);
        if (!m_rule(latin))
            return Invalid;
        input = latin;
        return Acceptable;
    }

private:
    bool (*m_rule)(const QString &);
};

bool hasNoLineBreak(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar::LineSeparator)
        && !text.contains(QChar::ParagraphSeparator);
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

QValidator *digitsOnly(QObject *parent)
{
    return new RuleValidator(&isDigitsOnly, parent);
}

QValidator *amount(QObject *parent)
{
    return new RuleValidator(&isAmount, parent);
}

QValidator *latinDigits(QObject *parent)
{
    return new RuleValidator(&hasNoLineBreak, parent);
}

} // namespace qalvor::keyfilters
