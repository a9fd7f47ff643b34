#pragma once

#include <QPointF>
#include <QVariantMap>
#include <any>
#include <optional>

// The data handed to one section view.
struct ViewVO {
    explicit ViewVO(std::any data = {}, QPointF initPos = {}, std::optional<QVariantMap> language = {})
        : data(std::move(data)), initPos(initPos), language(std::move(language)) {}

    std::any data;
    QPointF initPos;
    // The section's interface texts, filled by the data service once the language
    // module is ready; none until then.
    std::optional<QVariantMap> language;
};
