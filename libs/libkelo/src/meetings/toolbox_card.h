// The row item of one toolbox card: its record, its options as a model of
// their own and the option shown as the card's main button.
#pragma once

#include "meetings/toolbox_card_info.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_option_model.h"

#include <QDebug>
#include <QObject>
#include <QPointer>

class ToolboxCard : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(ToolboxOption* firstButton READ firstButton NOTIFY firstButtonChanged)
    Q_PROPERTY(ToolboxOptionModel* optionModel READ optionModel CONSTANT)

public:
    ToolboxCard(const ToolboxCardInfo& info, QObject* parent);
    ~ToolboxCard() override;

    // Applies a newer record of the same card, its options included.
    void update(const ToolboxCardInfo& info);

    const ToolboxCardInfo& info() const { return m_info; }
    QString id() const { return m_info.id; }
    QString type() const { return m_info.type; }
    QString icon() const { return m_info.icon; }
    QString title() const { return m_info.title; }
    QString description() const { return m_info.description; }
    qint64 sort() const { return m_info.sort; }
    ToolboxOption* firstButton() const { return m_firstButton; }
    ToolboxOptionModel* optionModel() { return &m_optionModel; }

signals:
    void typeChanged();
    void iconChanged();
    void titleChanged();
    void descriptionChanged();
    void sortChanged();
    void firstButtonChanged();

private:
    // The button with the smallest sort; of equal sorts the smaller id.
    ToolboxOption* chooseFirstButton() const;

    ToolboxCardInfo m_info;
    ToolboxOptionModel m_optionModel;
    QPointer<ToolboxOption> m_firstButton;
};

// ToolboxCard{id=...}, or ToolboxCard{nullptr}.
QDebug operator<<(QDebug debug, const ToolboxCard* card);
