/*
 * Finds a name as a whole word of a space-separated list by checking each substring match in turn.
 */
#include "draw/ExtensionList.h"

#include <cstring>

bool listsExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool startsWord = at == list || at[-1] == ' ';
        // Rejects prefixes: GL_ARB_a inside GL_ARB_ab is followed by a letter, not a space or the
        // end.
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}
