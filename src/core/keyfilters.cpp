#include "core/keyfilters.h"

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
    State validate(QString &input, int &) const override { return m_rule(input) ? Acceptable : Invalid; }

private:
    bool (*m_rule)(const QString &);
};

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

} // namespace qalvor::keyfilters
