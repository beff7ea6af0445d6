#include "sections/monitoring/question_store.h"
