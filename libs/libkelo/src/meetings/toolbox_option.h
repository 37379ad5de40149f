// The row item of one toolbox option or moderator control.
#pragma once

#include "meetings/toolbox_option_info.h"

#include <QDebug>
#include <QObject>

// The getters and properties read straight from m_info, which update changes field by field. The
// id is CONSTANT because update refuses a record with another id; the model relies on this when it
// finds a row by id.
class ToolboxOption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(ToolboxOptionStyle::Style style READ style NOTIFY styleChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool external READ external NOTIFY externalChanged)
    Q_PROPERTY(bool checked READ checked NOTIFY checkedChanged)
    Q_PROPERTY(ToolboxOptionType::Type type READ type NOTIFY typeChanged)

public:
    // Copies the record without emitting signals. The row code passes the model as parent, so the
    // model owns the option.
    ToolboxOption(const ToolboxOptionInfo& info, QObject* parent);
    ~ToolboxOption() override;

    // Applies a newer record of the same option.
    void update(const ToolboxOptionInfo& info);

    // The reference shows later updates too; copy the record to keep a snapshot.
    const ToolboxOptionInfo& info() const { return m_info; }
    QString id() const { return m_info.id; }
    QString icon() const { return m_info.icon; }
    QString text() const { return m_info.text; }
    QString url() const { return m_info.url; }
    ToolboxOptionStyle::Style style() const { return m_info.style; }
    bool enabled() const { return m_info.enabled; }
    bool external() const { return m_info.external; }
    bool checked() const { return m_info.checked; }
    ToolboxOptionType::Type type() const { return m_info.type; }
    // Has no property: the proxy's comparison reads it from C++.
    qint64 sort() const { return m_info.sort; }

signals:
    void iconChanged();
    void textChanged();
    void urlChanged();
    void styleChanged();
    void enabledChanged();
    void externalChanged();
    void checkedChanged();
    void typeChanged();
    // Connected by the option model like the other signals, so a new position is announced as a
    // row change.
    void sortChanged();

private:
    ToolboxOptionInfo m_info;
};

// ToolboxOption{id=...}, or ToolboxOption{nullptr}.
QDebug operator<<(QDebug debug, const ToolboxOption* option);
