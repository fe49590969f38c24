# SPDX-License-Identifier: GPL-3.0-or-later
# Optimised builds, and so the Debian package, are hardened as Debian hardens its own packages:
# the flags come from dpkg-buildflags with every hardening feature on (fortified functions, the
# stack protector, format checks, read-only relocations bound at start, PIE), so that a packager's
# DEB_*FLAGS_APPEND and DEB_BUILD_MAINT_OPTIONS still apply. The build type alone decides the
# optimisation and the debugging information, and the reproducibility prefix maps are left out, so
# that a developer's debugger and the sanitizers still name the real source files.
option(PLIMO_HARDEN "Build Release and RelWithDebInfo with Debian's hardening flags" ON)

function(plimo_debian_build_flags out_cppflags out_cxxflags out_ldflags)
    find_program(PLIMO_DPKG_BUILDFLAGS dpkg-buildflags)
    mark_as_advanced(PLIMO_DPKG_BUILDFLAGS)
    if(NOT PLIMO_DPKG_BUILDFLAGS)
        # What bookworm's dpkg-buildflags gives with hardening=+all, for a system without dpkg-dev.
        set(${out_cppflags} "-Wdate-time -D_FORTIFY_SOURCE=2" PARENT_SCOPE)
        set(${out_cxxflags} "-fstack-protector-strong -Wformat -Werror=format-security"
            PARENT_SCOPE)
        set(${out_ldflags} "-Wl,-z,relro -Wl,-z,now" PARENT_SCOPE)
        return()
    endif()
    set(options "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        string(APPEND options " $ENV{DEB_BUILD_MAINT_OPTIONS}")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${options}"
                    ${PLIMO_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
        endif()
        set(${kind} "${flags}")
    endforeach()
    separate_arguments(CXXFLAGS UNIX_COMMAND "${CXXFLAGS}")
    list(FILTER CXXFLAGS EXCLUDE REGEX "^-(O.*|g.*)$")
    list(JOIN CXXFLAGS " " CXXFLAGS)
    set(${out_cppflags} "${CPPFLAGS}" PARENT_SCOPE)
    set(${out_cxxflags} "${CXXFLAGS}" PARENT_SCOPE)
    set(${out_ldflags} "${LDFLAGS}" PARENT_SCOPE)
endfunction()

# The sanitizers and libFuzzer bring their own instrumentation, and a Debug build has no
# optimisation for _FORTIFY_SOURCE to work with.
set(plimo_hardened_types Release RelWithDebInfo MinSizeRel)
set(PLIMO_HARDENED OFF)
if(PLIMO_HARDEN AND NOT PLIMO_SANITIZE AND NOT PLIMO_FUZZ
   AND CMAKE_BUILD_TYPE IN_LIST plimo_hardened_types)
    plimo_debian_build_flags(cppflags cxxflags ldflags)
    separate_arguments(compile UNIX_COMMAND "${cppflags} ${cxxflags}")
    separate_arguments(link UNIX_COMMAND "${ldflags}")
    add_compile_options(${compile})
    add_link_options(${link})
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    set(PLIMO_HARDENED ON)
    list(JOIN compile " " compile_text)
    list(JOIN link " " link_text)
    message(STATUS "Hardened with Debian's build flags: ${compile_text} ${link_text} -pie")
endif()
