/*
 * Collects the event bindings of the two form resources by parsing their files from the source
 * tree. It records the events set on each form itself first, then those of each component, keeping
 * the resources' order.
 */
#include "tests/acceptance/bound_handlers.h"

#include <fstream>
#include <iterator>

#include "platform/gui/formgen/resource.h"

namespace boundhandlers {

const std::vector<Binding> &Bindings() {
    // The list is built on the first call and reused by every later one.
    static const std::vector<Binding> bindings = [] {
        std::vector<Binding> found;
        for (const char *name : {"app/form1.form", "app/form2.form"}) {
            std::ifstream file(std::string(STATION_SOURCE_DIR) + "/" + name, std::ios::binary);
            const formgen::Resource form =
                formgen::ParseResource({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
            // An event of the form itself is recorded under the form's name and class.
            for (const formgen::Property &p : form.formProperties)
                if (p.isEvent) found.push_back({form.formName, form.formClass, p.name, p.value});
            for (const formgen::Component &c : form.components)
                for (const formgen::Property &p : c.properties)
                    if (p.isEvent) found.push_back({c.name, c.className, p.name, p.value});
        }
        return found;
    }();
    return bindings;
}

}  // namespace boundhandlers
