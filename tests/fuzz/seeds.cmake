# Seeds at the limits the parsers guard, written into the build folder when it is configured: too
# large, or too near one another, to keep in the repo. The limits are taken from the code that states
# them, so the seeds follow a limit that changes.

# The value of a "constexpr ... NAME = EXPRESSION;" line of a header, as a number.
function(lintrel_code_limit out header name)
  file(STRINGS ${header} lines REGEX "constexpr .* ${name} = ")
  if(NOT lines MATCHES "${name} = ([0-9 *]+)")
    message(FATAL_ERROR "no limit ${name} in ${header}")
  endif()
  math(EXPR value "${CMAKE_MATCH_1}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

lintrel_code_limit(max_json_depth ${PROJECT_SOURCE_DIR}/engine/system/bounded_json.hpp kMaxJsonDepth)
lintrel_code_limit(max_json_bytes ${PROJECT_SOURCE_DIR}/engine/system/bounded_json.hpp kMaxJsonBytes)
lintrel_code_limit(max_query_bytes ${PROJECT_SOURCE_DIR}/game/libraries/virariviui/text_helpers.hpp kMaxQueryBytes)

set(LINTREL_GENERATED_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/seeds)

# A document of the game with one field more, put first in its first record: "zz": VALUE.
function(lintrel_with_first_field out document value)
  string(FIND "${document}" "{" open)
  if(open LESS 0)
    message(FATAL_ERROR "a document seed without a record: ${document}")
  endif()
  math(EXPR after "${open} + 1")
  string(SUBSTRING "${document}" 0 ${after} head)
  string(SUBSTRING "${document}" ${after} -1 tail)
  set(${out} "${head}\"zz\":${value},${tail}" PARENT_SCOPE)
endfunction()

# Seeds of hundreds of kilobytes or more go to a folder of their own, seeds/<target>.run_once/: they
# are run once before the fuzzing, each as it is, and not fuzzed, since every input made from one of
# them would take as long as a thousand others.

# The seeds of one document target, from a seed in the repo that the game wrote: the document with one
# field nested exactly to the depth limit, and one level past it. With SIZE_BOUND also, to be run once,
# the document padded with blanks to the size bound and one byte past it (the bound is on the text's
# length; blanks keep a run of the whole round trip on four megabytes short).
function(lintrel_document_seeds target base_seed)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SIZE_BOUND" "" "")
  file(READ ${base_seed} document)
  string(STRIP "${document}" document)
  # The depth of the first record: the lists it lies in, and itself.
  string(FIND "${document}" "{" open)
  string(SUBSTRING "${document}" 0 ${open} before)
  string(REGEX REPLACE "[^[]" "" outer "${before}")
  string(LENGTH "${outer}" outer_depth)
  set(folder ${LINTREL_GENERATED_SEEDS}/${target})
  file(MAKE_DIRECTORY ${folder})
  foreach(extra 0 1)
    math(EXPR lists "${max_json_depth} - ${outer_depth} - 1 + ${extra}")
    string(REPEAT "[" ${lists} opening)
    string(REPEAT "]" ${lists} closing)
    lintrel_with_first_field(deep "${document}" "${opening}${closing}")
    if(extra)
      file(WRITE ${folder}/nested_past_limit.json "${deep}")
    else()
      file(WRITE ${folder}/nested_to_limit.json "${deep}")
    endif()
  endforeach()
  if(arg_SIZE_BOUND)
    string(LENGTH "${document}" length)
    math(EXPR pad "${max_json_bytes} - ${length} - 1")
    string(REPEAT " " ${pad} padding)
    file(WRITE ${folder}.run_once/at_size_bound.json "${document}${padding}\n")
    file(WRITE ${folder}.run_once/past_size_bound.json "${document}${padding} \n")
  endif()
endfunction()

# The links, to be run once: a long one of every kind of key (login answer, invitation, appends,
# nested tables), one exactly at the length limit and one a byte past it.
function(lintrel_link_seeds target)
  set(folder ${LINTREL_GENERATED_SEEDS}/${target}.run_once)
  string(REPEAT "T0K3n" 6000 token)
  string(REPEAT "&list[]=%41+b&table[k%5D][]=1&a[1][2][3]=x" 2200 keys)
  set(long "x123://authorize#access_token=${token}&expires_in=3600&state=9f8e7d6c&qdw2://invite=AB12CD${keys}")
  file(WRITE ${folder}/long_link.txt "${long}")
  string(REPEAT "&list[]=1" 25000 appends)
  set(link "qdw2://invite=AB12CD${appends}")
  string(LENGTH "${link}" length)
  math(EXPR pad "${max_query_bytes} - ${length} - 3")
  string(REPEAT "x" ${pad} padding)
  file(WRITE ${folder}/at_length_limit.txt "${link}&z=${padding}")
  file(WRITE ${folder}/past_length_limit.txt "${link}&z=${padding}x")
endfunction()
