/*
 * Keeps report definitions in a list searched by name, and builds filters that carry their own
 * validity flag, so a bad value is passed along for the caller to refuse.
 */
#include "platform/reportregistry.h"

#include <QRegularExpression>

namespace qalvor::reports {

QString columnOf(FilterField field)
{
    switch (field) {
    case FilterField::Num:
        return QStringLiteral("num");
    case FilterField::Numm:
        return QStringLiteral("numm");
    case FilterField::Rec:
        return QStringLiteral("rec");
    }
    return {};
}

Filter Filter::of(FilterField field, qint64 value)
{
    Filter filter;
    filter.m_field = field;
    filter.m_value = value;
    filter.m_valid = value >= 0;
    return filter;
}

Filter Filter::fromText(FilterField field, const QString &number)
{
    // Eighteen digits always fit a qint64, whose largest value has nineteen, so toLongLong cannot
    // overflow. "-5" or an empty text gives an invalid filter with value 0.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,18}$"));
    Filter filter;
    filter.m_field = field;
    filter.m_valid = whole.match(number).hasMatch();
    filter.m_value = filter.m_valid ? number.toLongLong() : 0;
    return filter;
}

void Registry::add(Definition definition)
{
    m_definitions.append(std::move(definition));
}

const Definition *Registry::find(const QString &name) const
{
    // The first of two equal names wins. The pointer leads into the list, so it must not be kept
    // across a later add.
    for (const Definition &definition : m_definitions)
        if (definition.name == name)
            return &definition;
    return nullptr;
}

} // namespace qalvor::reports
