/*
 * Turns the recorded stacks into a ranked list of the places that allocate, per frame. Print
 * gathers the distinct return addresses, Symbolise names them, using addr2line for the program's
 * own code and dladdr for shared libraries, and Site shortens each stack to its nearest
 * interesting callers. Recording should be stopped before Print, since Print allocates and would
 * add its own stacks to the table.
 */
#include "AllocationSites.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace {

// Functions named per site, counted after the allocator's own frames are left out.
constexpr int FramesShown = 3;

// One code location; several when the compiler inlined calls into it.
struct Location {
    std::vector<std::string> functions;  // innermost first
};

// Tells whether a function belongs to the allocation machinery or the standard library and so says
// nothing about who allocated. Only the start of the name is compared, so any function that begins
// like an entry is hidden too.
bool IsPlumbing(const std::string& function) {
    static const char* const prefixes[] = {"operator new",
                                           "std::",
                                           "__gnu_cxx::",
                                           "malloc",
                                           "calloc",
                                           "realloc",
                                           "void* operator new",
                                           "(anonymous namespace)::Allocate",
                                           "Allocate",
                                           "AllocationCounter",
                                           "__libc_",
                                           "??",
                                           "(anonymous namespace)::Trace",
                                           "? in libasan"};
    for (const char* prefix : prefixes) {
        if (function.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

std::string Demangled(const char* symbol) {
    if (symbol == nullptr) {
        return "?";
    }
    int status = 0;
    char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    // A name that is not a mangled C++ one, such as malloc, fails to demangle and is kept as it
    // is; _Z3foov becomes foo().
    std::string name = status == 0 && readable ? readable : symbol;
    // The demangler's buffer comes from malloc and belongs to the caller; freeing null after a
    // failure does nothing.
    std::free(readable);
    return name;
}

// Where the program itself is loaded: the first object dl_iterate_phdr reports.
struct ProgramImage {
    // What the loader added to the addresses in the executable; subtracting it gives the offsets
    // addr2line expects.
    std::uintptr_t base = 0;
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool Contains(std::uintptr_t address) const { return address >= begin && address < end; }
};

ProgramImage FindProgram() {
    ProgramImage image;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* found = static_cast<ProgramImage*>(data);
            found->base = info->dlpi_addr;
            // Starts at the largest address so that the first segment always lowers it, as end
            // starts at 0 to be raised.
            found->begin = UINTPTR_MAX;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                // The range spans all loaded segments. With base 0x1000, segments at 0x0 of size
                // 0x200 and at 0x400 of size 0x100 give 0x1000 up to, not including, 0x1500.
                if (header.p_type == PT_LOAD) {
                    const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                    found->begin = std::min(found->begin, start);
                    found->end = std::max(found->end, start + header.p_memsz);
                }
            }
            // A non-zero result stops the iteration, so only the first object is looked at.
            return 1;
        },
        &image);
    return image;
}

// Program addresses as offsets into the executable, for addr2line.
std::map<void*, Location> Symbolise(const std::vector<void*>& addresses) {
    std::map<void*, Location> found;
    std::vector<void*> own;
    const ProgramImage program = FindProgram();
    for (void* address : addresses) {
        Dl_info info{};
        // A return address points after the call; one byte back is inside it.
        void* inside = static_cast<char*>(address) - 1;
        if (program.Contains(reinterpret_cast<std::uintptr_t>(inside))) {
            // Kept in order and resolved together below, so addr2line is started once, not once
            // per address.
            own.push_back(address);
        } else if (dladdr(inside, &info) == 0) {
            found[address].functions.push_back("?");
        } else {
            std::string where = info.dli_fname ? info.dli_fname : "?";
            where = where.substr(where.find_last_of('/') + 1);
            // Gives text such as "malloc in libc.so.6", or "? in" and the library when no symbol
            // covers the address.
            found[address].functions.push_back(Demangled(info.dli_sname) + " in " + where);
        }
    }
    if (own.empty()) {
        return found;
    }
    // The program's own path: /proc/self/exe would be addr2line's in the child.
    std::error_code error;
    const std::string programPath = std::filesystem::read_symlink("/proc/self/exe", error).string();
    // With -a each answer opens with its address, -f adds function names, -i adds the callers a
    // function was inlined into, and -C demangles.
    std::string command = "addr2line -C -f -i -a -e '" + programPath + "'";
    for (void* address : own) {
        // Steps back into the call and removes the load base: 0x555555556235 with base
        // 0x555555554000 becomes 0x2234.
        const auto offset = reinterpret_cast<std::uintptr_t>(address) - 1 - program.base;
        char hex[32];
        std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(offset));
        command += hex;
    }
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // The program's own addresses then have no entry, and Site passes over them.
        return found;
    }
    char line[4096];
    // Counts the address lines read so far, less one. Answers come in the order of the request, so
    // it is also the index into own.
    int index = -1;
    bool functionLine = true;
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        if (text.rfind("0x", 0) == 0) {
            ++index;
            functionLine = true;
            continue;
        }
        if (index >= 0 && index < static_cast<int>(own.size()) && functionLine) {
            found[own[static_cast<std::size_t>(index)]].functions.push_back(text);
        }
        functionLine = !functionLine;
    }
    pclose(pipe);
    return found;
}

// Walks from the allocation outwards and joins up to FramesShown names, nearest caller first.
// Inlined functions count as separate names, so a single address can fill the whole text.
std::string Site(const AllocationCounter::Stack& stack, const std::map<void*, Location>& symbols) {
    std::string site;
    int shown = 0;
    for (int i = 0; i < stack.depth && shown < FramesShown; ++i) {
        const auto it = symbols.find(stack.frames[i]);
        if (it == symbols.end()) {
            continue;
        }
        for (const std::string& function : it->second.functions) {
            if (shown == FramesShown || IsPlumbing(function)) {
                continue;
            }
            site += shown == 0 ? "" : "  <  ";
            // Cuts long template names. The cut text is part of the key in Print, so names that
            // differ only after 110 characters are merged.
            site += function.substr(0, 110);
            ++shown;
        }
    }
    return site.empty() ? "(only allocator frames)" : site;
}

}  // namespace

void AllocationSites::Print(std::FILE* out, AllocationCounter::Kind kind, long long frames,
                            int top) {
    int count = 0;
    const AllocationCounter::Stack* stacks = AllocationCounter::Stacks(count);
    std::vector<void*> addresses;
    for (int i = 0; i < count; ++i) {
        addresses.insert(addresses.end(), stacks[i].frames, stacks[i].frames + stacks[i].depth);
    }
    std::sort(addresses.begin(), addresses.end());
    // unique only drops neighbours, hence the sort before it. Frames near main recur in many
    // stacks and are looked up once this way.
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::map<void*, Location> symbols = Symbolise(addresses);

    // Stacks that end in the same call site are one line.
    std::map<std::string, long long> bySite;
    for (int i = 0; i < count; ++i) {
        if (stacks[i].kind == kind) {
            bySite[Site(stacks[i], symbols)] += stacks[i].count;
        }
    }
    std::vector<std::pair<long long, std::string>> ranked;
    for (const auto& [site, allocations] : bySite) {
        ranked.emplace_back(allocations, site);
    }
    // Sorting the reversed range puts the largest count first; equal counts fall back to the site
    // text, so the order is repeatable.
    std::sort(ranked.rbegin(), ranked.rend());
    for (int i = 0; i < top && i < static_cast<int>(ranked.size()); ++i) {
        // Thirty allocations over 120 frames print as 0.250. A frame count of zero or less divides
        // by one and so shows the plain total.
        std::fprintf(out, "    %8.3f/frame  %s\n",
                     static_cast<double>(ranked[static_cast<std::size_t>(i)].first) /
                         static_cast<double>(std::max(1LL, frames)),
                     ranked[static_cast<std::size_t>(i)].second.c_str());
    }
    // The untraced count is not split by kind, so the same number appears whichever kind is
    // printed.
    if (AllocationCounter::Untraced() > 0) {
        std::fprintf(out, "    %lld allocations not traced (the stack table is full)\n",
                     AllocationCounter::Untraced());
    }
}
