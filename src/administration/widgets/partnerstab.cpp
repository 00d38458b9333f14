/*
 * Keeps the partner register and its edit form. fill lists the partners, works out the used share
 * and offers the free ones; a click on a row copies that partner into the form and puts his key
 * into a hidden label. Saving passes the form to the storage function, with the key if there is
 * one, and a progress ramp then leads to the message, an empty form and a fresh list. The used
 * share label is also the input for the list of free shares, so it has to be set first.
 */
#include "administration/widgets/partnerstab.h"

#include "administration/administrationtexts.h"
#include "administration/partnerregister.h"
#include "administration/partnershares.h"
#include "administration/partnerstorage.h"
#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::administration {

PartnersTab::PartnersTab(AppContext &context, ReadFailures &failures, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_failures(failures)
    , m_name(nameBox(QStringLiteral("Text2"), this))
    , m_used(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label9")))
    , m_free(listBox(QStringLiteral("Combo2"), this))
    , m_phone(digitsBox(QStringLiteral("Text3"), this))
    , m_key(plainLabel(QString(), this, QStringLiteral("Label5")))
    , m_bar(new QProgressBar(this))
    , m_ramp(new ProgressRamp(m_bar, context))
    , m_grid(new QTableWidget(this))
{
    setObjectName(QStringLiteral("Picture3"));
    m_grid->setObjectName(QStringLiteral("grd9"));
    // The hidden label holds the key of the partner being edited; empty means that no row was
    // taken.
    m_key->hide();
    m_bar->setObjectName(QStringLiteral("ProgressBar4"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    auto *form = new QGridLayout;
    form->addWidget(plainLabel(texts::kPartnerName, this), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(plainLabel(texts::kUsedShare, this), 1, 0);
    form->addWidget(m_used, 1, 1);
    form->addWidget(plainLabel(texts::kFreeShare, this), 2, 0);
    form->addWidget(m_free, 2, 1);
    form->addWidget(plainLabel(texts::kStaffPhone, this), 3, 0);
    form->addWidget(m_phone, 3, 1);
    form->setColumnStretch(1, 1);
    auto *save = namedButton(texts::kSaveButton, QStringLiteral("Command1"), this);
    auto *cancelButton = namedButton(texts::kCancel, QStringLiteral("Command3"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save, 2);
    buttons->addWidget(cancelButton, 1);

    auto *column = new QVBoxLayout;
    column->addLayout(form);
    column->addLayout(buttons);
    column->addWidget(m_bar);
    column->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    // Right to left: the form first, at the right, the register beside it.
    layout->addLayout(column, 1);
    layout->addWidget(m_grid, 1);

    setTabOrderChain({m_name, m_free, m_phone, save, cancelButton, m_grid});
    makeDefaultButton(save, {m_name, m_free, m_phone});
    connect(save, &QPushButton::clicked, this, &PartnersTab::savePartner);
    connect(cancelButton, &QPushButton::clicked, this, &PartnersTab::cancel);
    grid::onCellClick(m_grid, [this](int row, int) { clickRegister(row); });
}

void PartnersTab::fill()
{
    // Column 0 has no width: it carries the partner's key for clickRegister without showing it.
    grid::prepare(m_grid, {QString(), texts::kPartner, texts::kPercent, texts::kPhone},
                  {0, twips(2400), twips(600), twips(1100)});
    const QList<PartnerRecord> partners = partnerRegister(m_context.year());
    QStringList shares;
    m_grid->setRowCount(int(partners.size()));
    for (int row = 0; row < partners.size(); ++row) {
        const PartnerRecord &partner = partners.at(row);
        grid::setText(m_grid, row, 0, QString::number(partner.aut));
        grid::setText(m_grid, row, 1, partner.nom);
        grid::setText(m_grid, row, 2, partner.pou);
        grid::setText(m_grid, row, 3, partner.tel);
        shares << partner.pou;
    }
    // The order matters, because fillFreeShares reads the used share back from this label.
    m_used->setText(usedShare(shares));
    fillFreeShares();
}

void PartnersTab::fillFreeShares()
{
    const QSignalBlocker blocker(m_free);
    m_free->clear();
    m_free->addItems(freeShares(m_used->text()));
    // addItems selects the first entry of an emptied list; taking the selection off keeps a share
    // from being proposed unasked.
    m_free->setCurrentIndex(-1);
}

void PartnersTab::clickRegister(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_key->setText(grid::text(m_grid, row, 0));
    m_name->setPlainText(grid::text(m_grid, row, 1));
    m_phone->setText(grid::text(m_grid, row, 3));
    // The share has to be chosen again, among those the other partners leave free.
    QStringList others;
    // Leaves the clicked partner out. With shares of 30, 20 and 10, a click on the second row
    // passes 30 and 10 to usedShare, so his own 20 does not count against him. Until the next
    // refill the used share label shows the figure without him.
    for (int other = 0; other < m_grid->rowCount(); ++other) {
        if (other != row)
            others << grid::text(m_grid, other, 2);
    }
    m_used->setText(usedShare(others));
    fillFreeShares();
}

void PartnersTab::savePartner()
{
    PartnerForm form = trimmed({m_name->toPlainText(), m_free->currentText(), m_phone->text(), std::nullopt});
    bool isNumber = false;
    // An empty label does not parse as a number, so the form then goes out without a key.
    const qint64 key = m_key->text().toLongLong(&isNumber);
    if (isNumber)
        form.key = key;
    // The trimmed texts are shown even if the save is refused below, so the form matches what was
    // checked.
    m_name->setPlainText(form.name);
    m_phone->setText(form.phone);
    std::optional<PartnerRefusal> refusal;
    try {
        // The namespace is spelled out because the plain name would find this method instead of
        // the storage function.
        refusal = administration::savePartner(m_context.year(), form);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // A refusal keeps the entries and the key, so that the same partner can be corrected and saved
    // again.
    if (refusal) {
        m_context.prompter().error(refusal->message);
        if (refusal->focus == PartnerRefusal::Field::Name)
            m_name->setFocus();
        else if (refusal->focus == PartnerRefusal::Field::Phone)
            m_phone->setFocus();
        return;
    }
    // The partner is already stored at this point; the ramp only delays the message, the clearing
    // and the refill.
    m_ramp->start([this] {
        m_context.prompter().information(texts::kDone);
        clearForm();
        refill();
    });
}

// Drops the edit, but does not undo a partner already stored when the ramp started. The refill is
// needed even if nothing was saved, because clickRegister left the clicked partner out of the used
// share and of the free list.
void PartnersTab::cancel()
{
    m_ramp->stop();
    clearForm();
    refill();
}

// Does not touch the share list; both callers follow with refill, where fill rebuilds it.
void PartnersTab::clearForm()
{
    m_name->clear();
    m_name->setFocus();
    // Without this the next save would still carry the key of the partner edited before.
    m_key->clear();
    m_phone->clear();
    m_bar->setValue(0);
}

void PartnersTab::refill()
{
    refillWhileHidden(m_grid, m_failures, [this] { fill(); });
}

} // namespace qalvor::administration
