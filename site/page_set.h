// Which pages of one kind a build renders: every one, or some, each named by its number (a
// page of a paged list) or its index (a player, a game).
#pragma once

#include <cstddef>
#include <set>

namespace tallyhawk::site {

class PageSet {
 public:
  static PageSet All() {
    PageSet pages;
    pages.all_ = true;
    return pages;
  }

  void Add(std::size_t page) {
    if (!all_) pages_.insert(page);
  }
  void Add_All() {
    all_ = true;
    pages_.clear();
  }
  bool Has(std::size_t page) const { return all_ || pages_.contains(page); }
  bool all() const { return all_; }
  // The pages added, when not all.
  const std::set<std::size_t>& some() const { return pages_; }

 private:
  bool all_ = false;
  std::set<std::size_t> pages_;
};

}  // namespace tallyhawk::site
