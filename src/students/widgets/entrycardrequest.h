#pragma once

#include "students/entrycardstorage.h"

#include <QObject>

#include <functional>

class QProgressBar;

namespace qalvor {

class AppContext;
class PrintWait;

// The "بطاقة الدخول" button of a student panel: the panel's fields go into the card print table and,
// after the panel's short print wait, the card is previewed with the panel's own photograph. The
// button stays enabled: a second request during the wait replaces the card that the wait opens.
class EntryCardRequest : public QObject {
    Q_OBJECT
public:
    using Fields = std::function<students::cards::storage::CardFields()>;
    using Photo = std::function<QByteArray()>;

    EntryCardRequest(AppContext &context, QProgressBar *bar, Fields fields, Photo photo, QObject *parent);

    void request();

private:
    AppContext &m_context;
    Fields m_fields;
    Photo m_photo;
    QByteArray m_requestedPhoto;
    PrintWait *m_wait;
};

} // namespace qalvor
