#pragma once
// The handlers the window's form resources bind, read from the resources as the build reads them:
// what a generated history draws its clicks from, so that a control added to a form is drawn
// without anyone listing it.
#include <string>
#include <vector>

namespace boundhandlers {

struct Binding {
    std::string component;  // the form's name for an event of the form itself
    std::string className;
    std::string event;  // "OnClick", "OnChange", "OnTimer", ...
    std::string handler;
};

// Every event binding of app/form1.form and app/form2.form, in the order of the resources.
const std::vector<Binding> &Bindings();

}  // namespace boundhandlers
