// Named argument lists and the APC block.

#include "regcore/aecrbs_base.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CApiGuard.h"

// Singly linked list of named string values starting at first; kind is only stored as given at
// creation.
struct AecrbsArgList {
    int kind;
    AecrbsArg* first;
};

// Two words, zeroed by the calloc in AecrbsCreateAPC.
struct AecrbsAPC {
    uint32_t words[2];
};

namespace {

// Every setter and getter refuses a null or empty name with 0.
bool isBadName(const char* name) {
    return name == nullptr || name[0] == '\0';
}

// Linear, case-sensitive search; names stay unique because the setter replaces the value of an
// existing name.
AecrbsArg* findArg(AecrbsArgList* list, const char* name) {
    for (AecrbsArg* arg = list->first; arg != nullptr; arg = arg->next) {
        if (std::strcmp(arg->name, name) == 0) return arg;
    }
    return nullptr;
}

// Name, value and node all come from the Aecrbs allocator, so each goes back through AecrbsFree.
void freeArg(AecrbsArg* arg) {
    AecrbsFree(arg->name);
    AecrbsFree(arg->value);
    AecrbsFree(arg);
}

}  // namespace

AecrbsArgList* AecrbsCreateARGR(int kind) {
    return regcore::base::guarded(nullptr, [&]() -> AecrbsArgList* {
        auto* list = static_cast<AecrbsArgList*>(AecrbsMalloc(sizeof(AecrbsArgList)));
        if (list == nullptr) return nullptr;
        list->kind = kind;
        list->first = nullptr;
        return list;
    });
}

// A null list counts as deleted and gives 1, unlike AecrbsResetArgs, which gives 0 for null.
int AecrbsDeleteARGR(AecrbsArgList* list) {
    return regcore::base::guarded(0, [&]() -> int {
        if (list == nullptr) return 1;
        AecrbsResetArgs(list);
        AecrbsFree(list);
        return 1;
    });
}

int AecrbsResetArgs(AecrbsArgList* list) {
    return regcore::base::guarded(0, [&]() -> int {
        if (list == nullptr) return 0;
        AecrbsArg* arg = list->first;
        while (arg != nullptr) {
            // The next link is read before the node is freed.
            AecrbsArg* next = arg->next;
            freeArg(arg);
            arg = next;
        }
        list->first = nullptr;
        return 1;
    });
}

int AecrbsSetArgByString(AecrbsArgList* list, const char* name, const char* value) {
    return regcore::base::guarded(0, [&]() -> int {
        if (list == nullptr || isBadName(name)) return 0;
        // Copy the new value first: when memory is short the old entry stays.
        char* copy = AecrbsStrdup(value != nullptr ? value : "");
        if (copy == nullptr) return 0;
        // An existing name keeps its node and name; only the value string is swapped.
        if (AecrbsArg* arg = findArg(list, name)) {
            AecrbsFree(arg->value);
            arg->value = copy;
            return 1;
        }
        auto* arg = static_cast<AecrbsArg*>(AecrbsMalloc(sizeof(AecrbsArg)));
        char* nameCopy = AecrbsStrdup(name);
        // If either allocation failed, all three blocks are freed; AecrbsFree passes null on to
        // std::free, which ignores it.
        if (arg == nullptr || nameCopy == nullptr) {
            AecrbsFree(arg);
            AecrbsFree(nameCopy);
            AecrbsFree(copy);
            return 0;
        }
        arg->name = nameCopy;
        arg->value = copy;
        // New names are pushed at the front, so after setting "a" and then "b", AecrbsGetArgs
        // yields b first, then a.
        arg->next = list->first;
        list->first = arg;
        return 1;
    });
}

int AecrbsSetArgByInteger(AecrbsArgList* list, const char* name, int value) {
    return regcore::base::guarded(0, [&]() -> int {
        // 16 bytes hold the longest int text "-2147483648" plus its terminator.
        char text[16];
        AecrbsIntegerToString(text, value);
        return AecrbsSetArgByString(list, name, text);
    });
}

int AecrbsSetArgNull(AecrbsArgList* list, const char* name) {
    return regcore::base::guarded(0, [&]() -> int {
        if (list == nullptr || isBadName(name)) return 0;
        // Walking the link pointers unlinks the first node and later ones the same way; an absent
        // name still gives 1.
        for (AecrbsArg** link = &list->first; *link != nullptr; link = &(*link)->next) {
            if (std::strcmp((*link)->name, name) == 0) {
                AecrbsArg* arg = *link;
                *link = arg->next;
                freeArg(arg);
                break;
            }
        }
        return 1;
    });
}

int AecrbsGetArgByString(AecrbsArgList* list, const char* name, const char** value) {
    return regcore::base::guarded(0, [&]() -> int {
        // The output is cleared first, so a failure leaves null and an absent name gives 1 with
        // null, distinct from a present empty "".
        if (value != nullptr) *value = nullptr;
        if (list == nullptr || isBadName(name) || value == nullptr) return 0;
        if (const AecrbsArg* arg = findArg(list, name)) *value = arg->value;
        return 1;
    });
}

int AecrbsGetArgByInteger(AecrbsArgList* list, const char* name, int* value) {
    return regcore::base::guarded(0, [&]() -> int {
        if (value != nullptr) *value = 0;
        if (list == nullptr || isBadName(name) || value == nullptr) return 0;
        const AecrbsArg* arg = findArg(list, name);
        // An absent or empty value reads as 0 with success; other text must pass
        // AecrbsStringToInteger.
        if (arg == nullptr || arg->value[0] == '\0') return 1;
        return AecrbsStringToInteger(value, arg->value);
    });
}

int AecrbsGetArgNull(AecrbsArgList* list, const char* name, int* isNull) {
    return regcore::base::guarded(0, [&]() -> int {
        if (list == nullptr || isBadName(name) || isNull == nullptr) return 0;
        *isNull = findArg(list, name) != nullptr ? 0 : 1;
        return 1;
    });
}

AecrbsArg* AecrbsGetArgs(AecrbsArgList* list) {
    // The list keeps ownership of the nodes; the caller walks them through next.
    return regcore::base::guarded(
        nullptr, [&]() -> AecrbsArg* { return list != nullptr ? list->first : nullptr; });
}

AecrbsAPC* AecrbsCreateAPC(void) {
    return regcore::base::guarded(nullptr, [&]() -> AecrbsAPC* {
        return static_cast<AecrbsAPC*>(std::calloc(1, sizeof(AecrbsAPC)));
    });
}

int AecrbsDeleteAPC(AecrbsAPC* apc) {
    return regcore::base::guarded(0, [&]() -> int {
        // Null gives 0 here, unlike AecrbsDeleteARGR; the calloc block goes back through
        // AecrbsFree, which is std::free.
        if (apc == nullptr) return 0;
        AecrbsFree(apc);
        return 1;
    });
}
