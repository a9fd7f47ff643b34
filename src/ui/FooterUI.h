#pragma once

#include <QString>

// The footer of the documentary screen. For now only its class-wide share
// addresses, set by the content reader ("" opens nothing); the view grows here.
class FooterUI {
public:
    static inline QString facebookURL;
    static inline QString twitterURL;
};
