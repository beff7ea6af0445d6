#include "sections/monitoring/question_rules.h"
