#pragma once

#include <QString>

#include <exception>


namespace qalvor {
class AppContext;
}

// Small pieces the cash desk's tabs share.
namespace qalvor::cashdesk {

// Screen pixels for a length given in twips (15 twips to a pixel at 96 dots per inch).
constexpr int twips(int length)
{
    return length / 15;
}

// The office is told that a write was refused and rolled back whole; the reason goes to the log.
void reportWriteFailure(AppContext &context, const std::exception &error);

} // namespace qalvor::cashdesk
