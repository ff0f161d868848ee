# Run by CPack on its staging folder before the package is made: compresses
# the manual page and the changelog as Debian's policy asks (gzip -9n, so
# that the package holds no time stamp of the build).
file(GLOB_RECURSE to_compress
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/quillmark.1"
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/quillmark/changelog")
foreach(file ${to_compress})
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endforeach()
