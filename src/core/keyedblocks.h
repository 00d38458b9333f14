#pragma once

#include "core/database.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace qalvor {

// The rows of a long listing read a block at a time: the listing holds the keys of its rows in the
// order they are shown, and a block's rows are read by their keys when a screen needs them. A row whose key
// is no longer stored reads as nothing. A read that fails is told once per listing.
template <class Row>
class KeyedBlocks {
public:
    // `read` gives the stored rows of some keys, in any order; `keyOf` a row's key.
    using Read = std::function<QList<Row>(const QList<qint64> &keys)>;
    using KeyOf = std::function<qint64(const Row &)>;
    using Failed = std::function<void(const QString &detail)>;

    KeyedBlocks(Read read, KeyOf keyOf, Failed failed)
        : m_read(std::move(read))
        , m_keyOf(std::move(keyOf))
        , m_failed(std::move(failed))
    {
    }

    void setKeys(QList<qint64> keys)
    {
        m_keys = std::move(keys);
        m_blocks.clear();
        m_failureTold = false;
    }
    const QList<qint64> &keys() const { return m_keys; }

    std::optional<Row> rowAt(qsizetype row) const
    {
        if (row < 0 || row >= m_keys.size())
            return std::nullopt;
        return blockOf(row).at(row % kBlockRows);
    }

private:
    // Rows read together: a few screens, so that scrolling reads now and then.
    static constexpr qsizetype kBlockRows = 200;
    // Blocks kept; a grid shows one or two at a time.
    static constexpr qsizetype kBlocksKept = 8;
    using Block = QList<std::optional<Row>>;

    const Block &blockOf(qsizetype row) const
    {
        const qsizetype block = row / kBlockRows;
        if (const auto found = m_blocks.constFind(block); found != m_blocks.cend())
            return *found;
        if (m_blocks.size() >= kBlocksKept)
            m_blocks.clear();
        const QList<qint64> keys = m_keys.mid(block * kBlockRows, kBlockRows);
        Block rows(keys.size());
        try {
            QHash<qint64, qsizetype> placeOf;
            placeOf.reserve(keys.size());
            for (qsizetype place = 0; place < keys.size(); ++place)
                placeOf.insert(keys.at(place), place);
            for (const Row &stored : m_read(keys)) {
                if (const auto place = placeOf.constFind(m_keyOf(stored)); place != placeOf.cend())
                    rows[*place] = stored;
            }
        } catch (const DatabaseError &error) {
            if (!m_failureTold) {
                m_failureTold = true;
                m_failed(error.text());
            }
        }
        return *m_blocks.insert(block, rows);
    }

    Read m_read;
    KeyOf m_keyOf;
    Failed m_failed;
    QList<qint64> m_keys;
    mutable QHash<qsizetype, Block> m_blocks;
    mutable bool m_failureTold = false;
};

} // namespace qalvor
