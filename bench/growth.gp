# Growth of the benchmark figures with the number of records (called by bench/run.sh).
# Variables: data (bench/run.sh's growth.dat), out (the PNG to write).
set terminal pngcairo size 1100,480 font "DejaVu Sans,10"
set output out
set multiplot layout 1,2 title "Tallyhawk: growth from 1,000 to 100,000 records (log-log; a slope of 1 is linear)"
set logscale xy
set xrange [700:140000]
set xtics ("1,000" 1000, "10,000" 10000, "100,000" 100000)
set xlabel "records in the stats file"
set grid
set key top left font ",9"

set title "time, ms (wall clock, medians)"
set ylabel "ms"
set yrange [0.005:3e6]
set ytics ("0.01" 0.01, "0.1" 0.1, "1" 1, "10" 10, "100" 100, "1,000" 1000, "10,000" 10000, \
           "100,000" 100000)
plot data using 1:4 with linespoints lw 2 pt 7 lc rgb "#9400d3" title "sweep ranking (baseline)", \
     data using 1:3 with linespoints lw 2 pt 7 lc rgb "#009e73" title "ranking", \
     data using 1:2 with linespoints lw 2 pt 5 dt 2 lc rgb "#56b4e9" title "ranking's I/O floor", \
     data using 1:6 with linespoints lw 2 pt 7 lc rgb "#e69f00" title "merge of a 16-player log", \
     data using 1:7 with linespoints lw 2 pt 9 lc rgb "#d4b000" title "merge without its flushes", \
     data using 1:5 with linespoints lw 2 pt 5 dt 2 lc rgb "#0072b2" title "one read of the file", \
     data using 1:8 with linespoints lw 2 pt 11 lc rgb "#d55e00" title "tallyhawk record: log to merged", \
     data using 1:11 with linespoints lw 2 pt 13 lc rgb "black" title "hawkdesk: start to the filled list", \
     data using 1:12 with linespoints lw 2 pt 15 lc rgb "#cc79a7" title "hawkdesk: View Player Rankings"

set title "peak memory of ranking, MB above a trivial run"
set ylabel "MB"
set yrange [0.05:100]
set ytics ("0.1" 0.1, "1" 1, "10" 10, "100" 100)
plot data using 1:9 with linespoints lw 2 pt 7 lc rgb "#009e73" title "tallyhawk rank", \
     data using 1:10 with linespoints lw 2 pt 5 dt 2 lc rgb "#0072b2" title "size of the stats file", \
     data using 1:($10 * 3) with lines lw 1 dt 3 lc rgb "gray40" title "target: 3 x the file"
unset multiplot
