// The transcription languages of a ChatLanguageModel sorted by name, code
// unit by code unit.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

class ChatLanguageProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit ChatLanguageProxyModel(QObject* parent = nullptr);
    ~ChatLanguageProxyModel() override;
};
