#include "sections/materials/storage_editor.h"
