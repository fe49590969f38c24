# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: the binaries are stripped as Debian's
# dh_strip strips them, without the compiler's .comment and .note sections as well, which plain
# stripping leaves in.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_DIRECTORY}/*/libexec/*")
foreach(file IN LISTS staged)
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND "${CPACK_PLIMO_STRIP}" --remove-section=.comment
                                --remove-section=.note "${file}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "could not strip ${file}")
        endif()
    endif()
endforeach()
