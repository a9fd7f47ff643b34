#pragma once

#include <QString>
#include <any>
#include <typeindex>

// Asks to set one named field of a history entry's view data. The entry's view data
// must hold a value of type `associatedClass`.
struct ChangeHistoryDataVO {
    ChangeHistoryDataVO(int id, std::type_index associatedClass, QString field, std::any data)
        : id(id), associatedClass(associatedClass), field(std::move(field)), data(std::move(data)) {}

    int id;
    std::type_index associatedClass;
    QString field;
    std::any data;
};
