#pragma once

// Whether `name` is a whole word of a space-separated extension list (as
// glGetString(GL_EXTENSIONS) or glXQueryExtensionsString give); false for no list.
bool listsExtension(const char* list, const char* name);
