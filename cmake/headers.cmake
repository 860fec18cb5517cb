# The layering, checked by the compiler: a library sees only the headers of its own folder and
# of the libraries it links, so an include against the layering fails to build. Each library
# gets an include root in the build tree that holds links to its own headers, under their
# folder's name ("stats/merge.h"); the libraries it links pass their roots on.
#
# tallyhawk_headers(target folder [header ...]): the headers of `folder` (relative to the
# project) that `target` owns: the ones named, or every .h directly in the folder.
function(tallyhawk_headers target folder)
  set(headers ${ARGN})
  if(NOT headers)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB links LIST_DIRECTORIES false ${root}/${folder}/*.h)
  foreach(link ${links})  # headers since moved or removed
    get_filename_component(name ${link} NAME)
    if(IS_SYMLINK ${link} AND NOT name IN_LIST headers)
      file(REMOVE ${link})
    endif()
  endforeach()
  foreach(header ${headers})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header}
         SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

